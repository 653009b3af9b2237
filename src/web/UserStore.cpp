/*
 * Keeps users in a text file with one "name TAB hash" line each. Every call reads the whole file
 * anew, and add and remove rewrite all of it through AtomicFile. On reading, lines without a tab
 * or with an invalid name are skipped silently. verify always runs one hash check: against the
 * user's hash, or against a decoy hash when the name is unknown.
 */
#include "web/UserStore.h"

#include "manad/lines/AtomicFile.h"

#include <fmt/core.h>
#include <sodium.h>

#include <algorithm>
#include <fstream>

namespace manad::web {
namespace {

bool validName(const std::string& name) {
    // Only ASCII bytes pass: "ana.silva" is accepted, but "joão" is refused because its 'ã' is
    // encoded as bytes outside these ranges.
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

void initSodium() {
    // The constructor calls this before any hashing; sodium_init returns 1 on repeated calls,
    // which passes.
    if (sodium_init() < 0) throw std::runtime_error("a biblioteca de criptografia (libsodium) não iniciou");
}

// A hash of no one's password, verified when the name is unknown so that both cases cost the same.
const std::string& decoyHash() {
    // Computed once, on first use. If hashing fails the result is empty, and verify then skips the
    // check.
    static const std::string hash = [] {
        char out[crypto_pwhash_STRBYTES];
        const char decoy[] = "senha-que-ninguem-tem";
        if (crypto_pwhash_str(out, decoy, sizeof decoy - 1, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
            return std::string();
        }
        return std::string(out);
    }();
    return hash;
}

}  // namespace

std::filesystem::path UserStore::fileIn(const std::filesystem::path& configFolder) {
    return configFolder / "MANAD.USUARIOS";
}

UserStore::UserStore(std::filesystem::path file) : m_file(std::move(file)) {
    initSodium();
}

std::vector<UserStore::Entry> UserStore::read() const {
    std::vector<Entry> entries;
    std::error_code ec;
    // A missing file reads as an empty store, so the first add creates it.
    if (!std::filesystem::exists(m_file, ec)) return entries;
    std::ifstream in(m_file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("não foi possível ler \"{}\"", m_file.string()));
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        // The hash is everything after the first tab.
        if (tab == std::string::npos || !validName(line.substr(0, tab))) continue;
        entries.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return entries;
}

void UserStore::write(const std::vector<Entry>& entries) const {
    lines::AtomicFile out(m_file, 0600);
    for (const Entry& e : entries) out.write(e.name + "\t" + e.hash + "\n");
    // Entries are written in the vector's order, so names() keeps the order in which users were
    // added.
    out.commit();
}

std::vector<std::string> UserStore::names() const {
    std::vector<std::string> names;
    for (const Entry& e : read()) names.push_back(e.name);
    return names;
}

void UserStore::add(const std::string& name, const std::string& password) {
    if (!validName(name)) {
        throw UserError(
            fmt::format("Nome de usuário inválido: \"{}\" (de 1 a 32 letras sem acento, algarismos, '.', "
                        "'_' ou '-').",
                        name));
    }
    // size() counts bytes, so ten ASCII characters is the shortest password accepted.
    if (password.size() < kMinPassword) {
        throw UserError(fmt::format("A senha deve ter pelo menos {} caracteres.", kMinPassword));
    }
    // The duplicate check and the rewrite both work on the file as it is read here.
    std::vector<Entry> entries = read();
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; })) {
        throw UserError(fmt::format("O usuário \"{}\" já existe.", name));
    }
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        // crypto_pwhash_str returns non-zero when it cannot obtain the memory its limit asks for.
        throw std::runtime_error("memória insuficiente para calcular o resumo da senha");
    }
    entries.push_back({name, hash});
    write(entries);
}

void UserStore::remove(const std::string& name) {
    std::vector<Entry> entries = read();
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries.end()) throw UserError(fmt::format("O usuário \"{}\" não existe.", name));
    entries.erase(it);
    write(entries);
}

bool UserStore::verify(const std::string& name, const std::string& password) const {
    std::vector<Entry> entries;
    try {
        entries = read();
    } catch (const std::runtime_error&) {
        // A file that cannot be read means no one logs in, which keeps verify from throwing.
        return false;
    }
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    const std::string& hash = it != entries.end() ? it->hash : decoyHash();
    const bool match =
        !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    // Requiring a found entry means a password that happened to match the decoy still fails.
    return match && it != entries.end();
}

}  // namespace manad::web
