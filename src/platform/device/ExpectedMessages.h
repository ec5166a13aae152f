#pragma once

/// Keeps off standard error the few messages that Qt prints on an ordinary start and that read like faults.
/// Every other message passes as before. Call it before the application object is made.
void quietExpectedMessages();
