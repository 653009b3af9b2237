#pragma once
// Brazilian tax numbers with valid check digits, for made-up suppliers and entities.

#include <string>

namespace manad::gendb {

// The 14 digits of a CNPJ whose first 12 are `base12`, check digits appended.
std::string cnpjDigits(const std::string& base12);

// The 11 digits of a CPF whose first 9 are `base9`, check digits appended.
std::string cpfDigits(const std::string& base9);

// 12.345.678/0001-90 from 14 digits.
std::string formatCnpj(const std::string& digits14);

// 123.456.789-01 from 11 digits.
std::string formatCpf(const std::string& digits11);

}  // namespace manad::gendb
