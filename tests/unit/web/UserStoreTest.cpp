// The web service's users: Argon2id hashes in a file only its owner reads, refusals in Portuguese.
#include "web/UserStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace manad::web {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under the build tree, named after the test.
class UserStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(MANAD_BINARY_DIR) / "test-work" / "web" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Wiped first, so a store file left by an earlier run of the same test cannot start the
        // store with users in it.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    fs::path m_dir;
};

TEST_F(UserStoreTest, APasswordIsKeptOnlyAsItsArgon2idHashInAFileOnlyItsOwnerReads) {
    UserStore store(UserStore::fileIn(m_dir));
    store.add("maria.silva", "correct horse battery");
    store.add("jose", "outra senha longa");
    // names() keeps the order in which users were added, not alphabetical order.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"maria.silva", "jose"}));
    EXPECT_TRUE(store.verify("maria.silva", "correct horse battery"));
    EXPECT_FALSE(store.verify("maria.silva", "correct horse batterx"));
    EXPECT_FALSE(store.verify("jose", "correct horse battery"));
    // An unknown name gives false, not an exception.
    EXPECT_FALSE(store.verify("ninguem", "correct horse battery"));

    const fs::path file = m_dir / "MANAD.USUARIOS";
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // Only the owner's read and write bits may be set.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The plain password must appear nowhere in the file.
    EXPECT_EQ(text.find("correct horse"), std::string::npos);
    // rfind from position 0 only matches at the start, so the file must begin with the name, a tab
    // and the Argon2id hash prefix.
    EXPECT_EQ(text.rfind("maria.silva\t$argon2id$", 0), 0u) << text;

    store.remove("maria.silva");
    EXPECT_EQ(store.names(), (std::vector<std::string>{"jose"}));
    EXPECT_FALSE(store.verify("maria.silva", "correct horse battery"));
}

TEST_F(UserStoreTest, RefusalsSayWhy) {
    UserStore store(UserStore::fileIn(m_dir));
    store.add("maria", "senha bem longa");
    const struct {
        std::string name, password, message;
    } cases[] = {
        {"", "senha bem longa",
         "Nome de usuário inválido: \"\" (de 1 a 32 letras sem acento, algarismos, '.', '_' "
         "ou '-')."},
        {"joão", "senha bem longa",
         "Nome de usuário inválido: \"joão\" (de 1 a 32 letras sem acento, algarismos, "
         "'.', '_' ou '-')."},
        {"ana\tadmin", "senha bem longa",
         "Nome de usuário inválido: \"ana\tadmin\" (de 1 a 32 letras sem acento, "
         "algarismos, '.', '_' ou '-')."},
        {std::string(33, 'a'), "senha bem longa",
         "Nome de usuário inválido: \"" + std::string(33, 'a') +
             "\" (de 1 a 32 letras sem acento, algarismos, '.', '_' ou '-')."},
        {"jose", "123456789", "A senha deve ter pelo menos 10 caracteres."},
        {"maria", "outra senha longa", "O usuário \"maria\" já existe."},
    };
    // Each case must throw UserError with exactly the expected message. A case that gets added is
    // reported, and the loop goes on to the next case.
    for (const auto& c : cases) {
        try {
            store.add(c.name, c.password);
            ADD_FAILURE() << c.name << " was added";
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Unlike verify, removing an unknown user throws. After all the refused adds, the only user
    // left is the first one.
    EXPECT_THROW(store.remove("ninguem"), UserError);
    EXPECT_EQ(store.names(), (std::vector<std::string>{"maria"}));
}

}  // namespace
}  // namespace manad::web
