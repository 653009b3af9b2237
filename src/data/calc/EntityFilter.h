#pragma once
// The entity condition of the calculator's statements. The code is spliced into SQL, so
// only a whole number gets there.

#include <string>
#include <string_view>

namespace manad::calc {

// Refuses an entity code that is neither empty nor a whole number of 0 to 2147483647 (the
// range of TABEMPRESA.EMPRESA, the run's own rule, manad/InputRules.h).
// Throws CalcError with the message shown to the user.
void checkEntityCode(std::string_view codEmp);

// " AND CONDIA.EMPRESA = '<code>'" when the code is not empty, not "00" and the exercise
// year `mexer` is 2007 or later; otherwise empty. The year is only read when the code asks
// for a filter. Throws CalcError for a code checkEntityCode refuses or a year that is not
// a number.
std::string entityFilter(std::string_view codEmp, std::string_view mexer);

// The exercise year text of the installation record as a number. Throws CalcError when it
// is not a whole number.
int exerciseYearOf(std::string_view mexer);

}  // namespace manad::calc
