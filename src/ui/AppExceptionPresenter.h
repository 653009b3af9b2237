#pragma once
// Where the application's error handler shows its messages: a modal message box in the
// program, a recorder in tests.

#include "data/errors/ErrorDescription.h"

#include <QString>

#include <string_view>

namespace manad::ui {

// Shows one translated error to the user.
class AppExceptionPresenter {
public:
    virtual ~AppExceptionPresenter() = default;
    // Shows the message and returns once the user has seen it; must not throw.
    virtual void show(const manad::errors::UserMessage& message) = 0;
};

// The modal message box over the application's active window, with the message's
// caption, text and icon.
class AppExceptionMessageBox final : public AppExceptionPresenter {
public:
    void show(const manad::errors::UserMessage& message) override;
};

// A message text as a message box shows it: the suite's CR line breaks (and CR LF pairs)
// become line feeds. Never fails.
QString appExceptionDisplayText(std::string_view utf8Text);

}  // namespace manad::ui
