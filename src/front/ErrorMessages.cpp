#include "front/ErrorMessages.h"

#include "data/errors/DescribeException.h"
#include "data/errors/TranslateError.h"

namespace manad::front {

namespace {

manad::MessageIcon iconOf(errors::MessageIcon icon) {
    switch (icon) {
        case errors::MessageIcon::Information:
            return manad::MessageIcon::Information;
        case errors::MessageIcon::Warning:
            return manad::MessageIcon::Warning;
        case errors::MessageIcon::Error:
            return manad::MessageIcon::Error;
    }
    return manad::MessageIcon::Error;
}

}  // namespace

ErrorMessage suiteErrorMessage(const std::exception_ptr& error) {
    try {
        const errors::ErrorDescription description = errors::describeException(error);
        if (const auto message = errors::translateError(description))
            return {message->caption, message->text, iconOf(message->icon)};
        return {"Erro", "Erro interno da aplicação (" + description.message + ")", manad::MessageIcon::Error};
    } catch (...) {
        return {"Erro", "Erro interno da aplicação.", manad::MessageIcon::Error};
    }
}

}  // namespace manad::front
