#include "TaxIds.h"

#include <vector>

namespace manad::gendb {

namespace {

char checkDigit(const std::string& digits, const std::vector<int>& weights) {
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) sum += (digits[i] - '0') * weights[i];
    const int rest = sum % 11;
    return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}

}  // namespace

std::string cnpjDigits(const std::string& base12) {
    std::string d = base12;
    d += checkDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    d += checkDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return d;
}

std::string cpfDigits(const std::string& base9) {
    std::string d = base9;
    d += checkDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    d += checkDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return d;
}

std::string formatCnpj(const std::string& d) {
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
           d.substr(12, 2);
}

std::string formatCpf(const std::string& d) {
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

}  // namespace manad::gendb
