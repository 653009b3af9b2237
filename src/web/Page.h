#pragma once
// The service's page, its script and its style: fixed texts, served from the program itself.

namespace manad::web {

extern const char* const kLoginPage;
extern const char* const kAppPage;
extern const char* const kScript;
extern const char* const kStyle;

}  // namespace manad::web
