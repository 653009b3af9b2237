// A server that stops answering (stopped, not killed: its sockets stay open) ends a
// statement at the receive timeout, a command at its connect or receive timeout, and an
// interrupt does not wait for it.

#include "DmFixture.h"
#include "data/connection/ConnectionProfile.h"
#include "data/dm/NetworkFailure.h"
#include "support/Command.h"
#include "support/firebird/PrivateServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace manad {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test gets its own private server, started with the shared account; SetUp skips the test
// when the server binary is not installed.
class StalledServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::PrivateServer::available()) GTEST_SKIP() << "/usr/sbin/firebird is not installed";
        server.emplace(account.user, account.password);
    }
    // A test may leave the server stalled, so resume is called before the fixture's members, and
    // with them the server, are destroyed.
    void TearDown() override {
        if (server) server->resume();
    }

    // Builds the same profile the main connection uses for the server's address of file, with a 5
    // s connect timeout and the given receive timeout.
    std::unique_ptr<fb::FirebirdDatabase> attach(const fs::path& file, std::chrono::seconds receive) {
        connection::ConnectionProfile profile =
            connection::mainConnectionProfile(server->databaseAddress(file), "", account);
        profile.timeouts.connect = 5s;
        profile.timeouts.receive = receive;
        return std::make_unique<fb::FirebirdDatabase>(connection::connect(profile));
    }

    const connection::DatabaseAccount account;
    std::optional<test::PrivateServer> server;
};

// The callers' tables hold one row, so a single next() lands on it and column 0 holds N as a
// 64-bit integer.
std::int64_t readN(db::Database& database) {
    auto rows = database.query("SELECT N FROM T");
    rows->next();
    return std::get<std::int64_t>(rows->value(0).storage());
}

// With a 2 s receive timeout, the first read passes and the read after the stall must end with a
// network error.
TEST_F(StalledServer, AStatementEndsAtTheReceiveTimeoutWithANetworkError) {
    test::HandMadeDatabase file("stalled", {"CREATE TABLE T (N INTEGER)", "INSERT INTO T VALUES (7)"});
    auto database = attach(file.path(), 2s);
    EXPECT_EQ(readN(*database), 7);

    // stall stops the server without closing its sockets, so the client keeps waiting for an
    // answer instead of seeing a closed link.
    server->stall();
    try {
        readN(*database);
        FAIL() << "a statement was answered by a stopped server";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(dm::isNetworkFailure(e)) << e.iscCode() << " " << e.what();
    }
    // timedOut being true shows that the receive timeout ended the statement, not some other
    // cause.
    EXPECT_TRUE(database->connection().timedOut());
}

TEST_F(StalledServer, AnInterruptEndsAStatementTheServerNeverAnswers) {
    test::HandMadeDatabase file("interrupted", {"CREATE TABLE T (N INTEGER)", "INSERT INTO T VALUES (7)"});
    auto database = attach(file.path(), 0s);  // no receive timeout: only the interrupt ends it
    EXPECT_EQ(readN(*database), 7);

    server->stall();
    std::atomic<bool> done{false};
    // Interrupts are repeated every 200 ms until the statement has thrown, since a single one
    // might arrive before the statement starts to wait.
    std::thread user([&] {
        // Until the statement gives up: an interrupt between statements does nothing.
        while (!done.load()) {
            std::this_thread::sleep_for(200ms);
            database->interrupt();
        }
    });
    EXPECT_THROW(readN(*database), db::DatabaseError);
    done.store(true);
    user.join();
    // No receive timeout was set, so timedOut staying false shows that the interrupt ended the
    // wait.
    EXPECT_FALSE(database->connection().timedOut());
}

// A loopback relay between one client and the server that passes the server's first
// `answers` replies and then holds back everything the server sends, sockets open: a server
// that stops in the middle of the connection's exchanges (after the handshake, before the
// attach answer).
class FreezingRelay {
public:
    // The listener binds to port 0 on loopback with a backlog of 1, and the chosen port is read
    // back before the thread starts. port() is therefore valid as soon as the constructor returns.
    FreezingRelay(int serverPort, int answers) : m_serverPort(serverPort), m_answers(answers) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("relay socket");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { relay(); });
    }
    // Setting m_stop ends relay's waits within one 100 ms poll or one 50 ms sleep, so join returns
    // soon after.
    ~FreezingRelay() {
        m_stop.store(true);
        m_thread.join();
        ::close(m_listener);
    }
    int port() const { return m_port; }

private:
    void relay() {
        // Waits for the single client in 100 ms polls, so the destructor can stop the thread even
        // if no client ever connects.
        pollfd waiting{m_listener, POLLIN, 0};
        while (!m_stop.load() && ::poll(&waiting, 1, 100) == 0) {
        }
        if (m_stop.load()) return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(m_serverPort));
        // A failed connect to the server sets m_stop, which skips both loops, so the two sockets
        // are closed at once.
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) m_stop.store(true);
        int passed = 0;
        char buffer[65536];
        while (!m_stop.load()) {
            pollfd fds[2] = {{client, POLLIN, 0},
                             {server, static_cast<short>(passed < m_answers ? POLLIN : 0), 0}};
            // A poll timeout or error just polls again. The loop ends only on m_stop, a closed or
            // failed read, or a short write.
            if (::poll(fds, 2, 100) <= 0) continue;
            if (fds[0].revents) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                if (::write(server, buffer, static_cast<std::size_t>(n)) != n) break;
            }
            if (fds[1].revents) {
                const ssize_t n = ::read(server, buffer, sizeof buffer);
                if (n <= 0) break;
                if (::write(client, buffer, static_cast<std::size_t>(n)) != n) break;
                // passed counts successful reads from the server; each read is taken as one
                // answer.
                ++passed;
            }
        }
        while (!m_stop.load()) std::this_thread::sleep_for(50ms);
        ::close(client);
        ::close(server);
    }

    int m_serverPort;
    int m_answers;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(StalledServer, AnAttachEndsAtTheConnectTimeoutWhenTheServerStopsAnsweringMidway) {
    test::HandMadeDatabase file("midway", {"CREATE TABLE T (N INTEGER)"});
    // Each count freezes the exchange at a different point, from before the server's first reply
    // to after its third.
    for (const int answers : {0, 1, 2, 3}) {
        SCOPED_TRACE(answers);
        FreezingRelay relay(server->port(), answers);
        connection::ConnectionProfile profile = connection::mainConnectionProfile(
            "127.0.0.1/" + std::to_string(relay.port()) + ":" + file.path().string(), "", account);
        profile.timeouts.connect = 2s;
        profile.timeouts.receive = 2s;
        const auto started = std::chrono::steady_clock::now();
        // The attach runs on its own thread so the test can bound how long it waits; the future
        // yields nullopt or the error that was thrown.
        auto attached = std::async(std::launch::async, [&]() -> std::optional<db::DatabaseError> {
            try {
                connection::connect(profile);
                return std::nullopt;
            } catch (const db::DatabaseError& e) {
                return e;
            }
        });
        if (attached.wait_for(30s) != std::future_status::ready) {
            ADD_FAILURE() << "the attach still waits after 30 s";
            // abort ends the whole process, because the future from std::async would block in its
            // destructor on the stuck thread.
            std::abort();  // a client call that never returns cannot be ended from here
        }
        const auto error = attached.get();
        ASSERT_TRUE(error.has_value()) << "attached through a server that stopped answering";
        // Before the first answer the client's own timeout refuses the connection; after it
        // the link is cut, which reads as a lost connection.
        if (answers > 0) {
            EXPECT_TRUE(dm::isNetworkFailure(*error)) << error->iscCode() << " " << error->what();
        }
        // With 2 s connect and receive timeouts, ending within 10 s of the start shows those
        // timeouts ended the attach.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    }
}

// The manad command on a demo installation served by the private server, its output read
// as it comes (the summary goes to standard output, so the progress goes to standard error).
class RunningCommand {
public:
    // The child sends its standard output and error into one pipe, which the parent reads as a
    // FILE. The "exec" prefix makes the shell replace itself with the command, so m_pid is the
    // command itself and signals reach it directly.
    explicit RunningCommand(const std::string& command) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        m_out = ::fdopen(fds[0], "r");
    }
    // A command still running is killed and reaped, so a failed assertion leaves no process
    // behind.
    ~RunningCommand() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
        if (m_out) std::fclose(m_out);
    }
    // Reads until a line holds `text`; false at the end of the output.
    bool waitFor(const std::string& text) {
        char* line = nullptr;
        std::size_t size = 0;
        bool found = false;
        // getline blocks until a whole line or the end of the pipe. Every line read is appended to
        // m_output, whether it matches or not.
        while (!found && ::getline(&line, &size, m_out) > 0) {
            m_output += line;
            found = std::string(line).find(text) != std::string::npos;
        }
        std::free(line);
        return found;
    }
    void signal(int number) { ::kill(m_pid, number); }
    // Reads the rest of the output and returns the exit code.
    int wait() {
        // Waiting for a marker that no output line holds drains the pipe to its end, so the child
        // never blocks on a full pipe before waitpid.
        waitFor("\x01never\x01");
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        // A death by signal is reported as 128 plus the signal number; SIGKILL (9), for example,
        // gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& output() const { return m_output; }

private:
    pid_t m_pid = -1;
    std::FILE* m_out = nullptr;
    std::string m_output;
};

class StalledServerCommand : public StalledServer {
protected:
    void SetUp() override {
        StalledServer::SetUp();
        // If the base SetUp skipped the test, there is no server and the command setup below must
        // not run.
        if (IsSkipped()) return;
        const fs::path gendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";
        if (!fs::exists(gendb) || !fs::exists(manad())) GTEST_SKIP() << "manad or manad-gendb is not built";
        folder = test::TestDatabase::workDir() / ("stalled-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // manad-gendb builds a demo installation for 2013 in folder; its ARQ2013/TALU2013.FDB is
        // the file that command() passes with -b.
        const auto r = test::runCommand(test::shellQuoted(gendb.string()) +
                                        " --year 2013 --scale demo --replace --folder " +
                                        test::shellQuoted(folder.string()));
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    void TearDown() override {
        StalledServer::TearDown();
        // folder is still empty when SetUp skipped before setting it, so nothing is removed in
        // that case.
        if (!folder.empty()) fs::remove_all(folder);
    }
    static fs::path manad() { return fs::path(MANAD_BINARY_DIR) / "src" / "manad"; }

    // Rewrites MANAD.INI with a 3 s connection time and the given response time before each
    // command line is built. "saldos" gets a date range and an output folder; any other subcommand
    // gets the generate options, writing manad.txt.
    std::string command(const std::string& receiveTimeout, const std::string& subcommand = "generate") const {
        std::ofstream(folder / "MANAD.INI")
            << "[BANCO]\nTEMPO_CONEXAO=3\nTEMPO_RESPOSTA=" << receiveTimeout << "\n";
        const std::string common =
            test::shellQuoted(manad().string()) + " " + subcommand + " -c " +
            test::shellQuoted(folder.string()) + " -b " +
            test::shellQuoted(server->databaseAddress(folder / "ARQ2013" / "TALU2013.FDB"));
        if (subcommand == "saldos")
            return common + " --inicio 01/01/2013 --fim 31/12/2013 -p " + test::shellQuoted(folder.string());
        return common + " -i 3550308 -j - -s " + test::shellQuoted((folder / "manad.txt").string());
    }

    fs::path folder;
};

// A 3 s response time in MANAD.INI must end the stalled run with code 5 and the network message.
TEST_F(StalledServerCommand, ARunEndsAtTheReceiveTimeoutWithTheNetworkMessage) {
    RunningCommand run(command("3"));
    ASSERT_TRUE(run.waitFor("Exercício:")) << run.output();
    // Seeing the year line means the run has already connected and read the installation before
    // the stall.
    server->stall();  // connected, the installation read: the run's statements get no answer
    EXPECT_EQ(run.wait(), 5) << run.output();
    EXPECT_NE(run.output().find("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"),
              std::string::npos)
        << run.output();
}

TEST_F(StalledServerCommand, AConnectionEndsAtTheConnectTimeout) {
    // Stalled before the command starts, the server leaves the connection unanswered.
    // TEMPO_CONEXAO=3 must then end the run with code 5, even though no response time is set.
    server->stall();
    RunningCommand run(command("0"));
    EXPECT_EQ(run.wait(), 5) << run.output();
}

TEST_F(StalledServerCommand, AFirstCtrlCCancelsTheStatementInsteadOfWaiting) {
    RunningCommand run(command("0"));  // no receive timeout: only the interrupt ends the wait
    ASSERT_TRUE(run.waitFor("Exercício:")) << run.output();
    server->stall();
    // The one-second pause lets the run block on the stalled server before SIGINT arrives.
    std::this_thread::sleep_for(1s);
    run.signal(SIGINT);
    // Exit code 4 together with the cancel message, and without the second-interrupt message,
    // shows that one SIGINT was enough.
    EXPECT_EQ(run.wait(), 4) << run.output();
    EXPECT_NE(run.output().find("Operação Cancelada!!"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("Interrompido."), std::string::npos) << run.output();  // no second Ctrl-C
}

TEST_F(StalledServerCommand, AFirstCtrlCEndsTheBalanceCalculationWaitingOnTheServer) {
    // A receive timeout far beyond the interrupt's grace: only the interrupt ends it in time.
    RunningCommand run(command("30", "saldos"));
    ASSERT_TRUE(run.waitFor("Calculando Saldos Mensais")) << run.output();
    server->stall();
    std::this_thread::sleep_for(1s);
    const auto signalled = std::chrono::steady_clock::now();
    run.signal(SIGINT);
    EXPECT_EQ(run.wait(), 4) << run.output();
    // 15 s is well under the 30 s response time, so finishing within it shows that the interrupt
    // ended the run and not the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 15s) << run.output();
    EXPECT_NE(run.output().find("Operação Cancelada!!"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("Interrompido."), std::string::npos) << run.output();
}

// The commitment numbers of this test's pairs that a register's lines carry.
std::set<std::string> postedNumbers(const std::string& file, const std::string& code) {
    std::set<std::string> numbers;
    std::istringstream lines(file);
    std::string line;
    while (std::getline(lines, line)) {
        // Only lines that begin with the code and a '|' count. In them, every field of exactly
        // seven digits that starts with "90" is collected, which covers the 9000000 to 9099999
        // range the clerk writes.
        if (line.rfind(code + "|", 0) != 0) continue;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '|'))
            if (field.size() == 7 && field.rfind("90", 0) == 0 &&
                field.find_first_not_of("0123456789") == std::string::npos)
                numbers.insert(field);
    }
    return numbers;
}

// A second connection keeps committing commitment-and-payment pairs while the command reads. The
// file must then hold both rows of a pair or neither.
TEST_F(StalledServerCommand, ACommitmentAndItsPaymentPostedDuringARunAreBothInTheFileOrNeither) {
    std::atomic<bool> done{false};
    std::atomic<int> posted{0};
    std::string writerError;
    // The clerk thread posts each pair in one transaction on its own attachment, until done is set
    // or the number range runs out.
    std::thread clerk([&] {
        try {
            fb::ConnectionSettings settings;
            settings.database = server->databaseAddress(folder / "ARQ2013" / "TALU2013.FDB");
            settings.user = account.user;
            settings.password = account.password;
            fb::Connection c = fb::Connection::attach(test::TestDatabase::library(), settings);
            // A payment the L150 statement reads, and the commitment it pays, as templates.
            const std::string payment =
                "(SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R JOIN DESPES B ON B.PKEMP = R.PKEMP "
                "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN DESFOR D ON D.CODIF = B.CODIF "
                "JOIN DESCON E ON E.CONTA = R.CONTA WHERE C.EXTRA = 'N' AND B.VADEM > 0 AND B.TPEM <> 'RD' "
                "AND B.PKEMPA IS NULL)";
            for (int n = 9000000; !done.load() && n < 9099999; ++n) {
                fb::Transaction t = c.begin(fb::TransactionAccess::ReadWrite);
                const std::string number = std::to_string(n);
                // The commitment copies the template payment's DESPES row, with PKEMP and NEMPG
                // set to n and VADEM set to 10.
                c.executeImmediate(
                    t,
                    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, "
                    "VADEM, CODIF, PRODU, TPEM, EVCODIGO, ELEMENTO) SELECT " +
                        number + ", " + number +
                        ", FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, 10, CODIF, PRODU, TPEM, "
                        "EVCODIGO, ELEMENTO FROM DESPES WHERE PKEMP = (SELECT PKEMP FROM "
                        "RATEIO_PAGAMENTO WHERE ID = " +
                        payment + ")");
                // The payment copies the template payment with ID, PKEMP and NEMPG all set to n
                // and VALOR set to 10, so it points at the commitment just inserted.
                c.executeImmediate(
                    t,
                    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) "
                    "SELECT " +
                        number + ", " + number + ", " + number +
                        ", NUMSUB, DTLAN, 10, CONTA FROM RATEIO_PAGAMENTO WHERE ID = " + payment);
                // Both rows commit together, so any snapshot that sees one of them also sees the
                // other.
                t.commit();
                ++posted;
            }
        } catch (const std::exception& e) {
            writerError = e.what();
        }
    });
    while (posted.load() < 5 && writerError.empty()) std::this_thread::sleep_for(10ms);
    // The run starts only after five pairs are committed, so the file must hold at least those
    // five.
    RunningCommand run(command("0"));
    const int code = run.wait();
    // posted is read right after the run ends, so postedDuringRun counts the pairs committed by
    // then.
    const int postedDuringRun = posted.load();
    done.store(true);
    clerk.join();
    ASSERT_EQ(writerError, "");
    EXPECT_LE(code, 1) << run.output();

    std::ifstream in(folder / "manad.txt", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::set<std::string> commitments = postedNumbers(file, "L050");
    const std::set<std::string> payments = postedNumbers(file, "L150");
    EXPECT_GE(commitments.size(), 5u);
    // Finding fewer commitments in the file than were posted by the end shows that some pairs were
    // committed during the run and left out.
    EXPECT_LT(static_cast<int>(commitments.size()), postedDuringRun)
        << "no pair was posted while the run read";
    // Equal sets mean that every commitment in L050 has its payment in L150, and the other way
    // round.
    EXPECT_EQ(commitments, payments);
}

}  // namespace
}  // namespace manad
