#include "ui/AppExceptionApplication.h"

#include "data/errors/DescribeException.h"
#include "ui/AppException.h"

#include <cstdio>

namespace manad::ui {

AppExceptionApplication::AppExceptionApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool AppExceptionApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (auto* handler =
                findChild<TfrmAppException*>(QStringLiteral("frmAppException"), Qt::FindDirectChildrenOnly)) {
            handler->AppException(receiver, error);
        } else {
            // Before the first configuration lookup there is no handler yet: the platform's
            // default is to report and carry on.
            try {
                std::fprintf(stderr, "%s\n", manad::errors::describeException(error).message.c_str());
            } catch (...) {
            }
        }
        return false;
    }
}

}  // namespace manad::ui
