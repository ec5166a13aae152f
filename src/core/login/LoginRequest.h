#pragma once

#include <QUrl>

class AppContext;

/// What the attendee typed into the login form.
struct LoginForm
{
    QString email;
    QString phone;
    QString password;
};

/// The request to the service's login page for the current link: a plain, event, sign-on or replay login.
struct LoginRequest
{
    LoginRequest(const AppContext &oslObj, const LoginForm &form);

    /// Its query holds the password or the token, so it must never be logged.
    QUrl address;
    QString logLine;
};
