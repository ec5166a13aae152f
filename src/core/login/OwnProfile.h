#pragma once

#include "platform/amf/Value.h"

class AppContext;

namespace service {

/// Takes an accepted login: keeps the reply, caps its role at attendee and builds the own profile from it.
void adoptLogin(AppContext &oslObj, Value::Record loginInfo);

} // namespace service
