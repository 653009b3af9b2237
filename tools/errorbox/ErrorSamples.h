#pragma once
// One error of each kind the handler tells apart, worded as our layers word them.

#include <QString>

#include <functional>
#include <vector>

struct ErrorSample {
    QString title;                // what the button says
    std::function<void()> raise;  // throws the error
};

// The samples, in the order the window lists them.
std::vector<ErrorSample> errorSamples();
