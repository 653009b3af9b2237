#pragma once
// The web service on a free loopback port of its own, with one user ("maria") and a client
// that talks to it as a browser does.

#include "web/Service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace manad::web {

namespace fs = std::filesystem;

inline const char* kPassword = "uma senha bem longa";

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(MANAD_BINARY_DIR) / "test-work" / "web-service" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        UserStore(UserStore::fileIn(m_dir)).add("maria", kPassword);
    }
    void TearDown() override {
        if (m_service) m_service->stop();
        if (m_thread.joinable()) m_thread.join();
    }

    // Starts the service on a free loopback port; the client talks to it.
    void start(ServiceOptions options = {}) {
        options.configFolder = m_dir;
        options.port = 0;
        // The PDF reports are printed by a child of the service's program: this test's program
        // is not `manad`.
        if (options.program.empty()) options.program = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
        m_service = std::make_unique<Service>(options);
        m_port = m_service->bind();
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_service->serve(); });
        if (options.certificate.empty()) {
            m_client = std::make_unique<httplib::ClientImpl>("127.0.0.1", m_port);
        } else {
            auto tls = std::make_unique<httplib::SSLClient>("127.0.0.1", m_port);
            tls->enable_server_certificate_verification(false);
            m_client = std::move(tls);
        }
        // A printed report may take the service's child seconds on a loaded machine under the
        // sanitizers; the client waits as long as the service lets a print take.
        m_client->set_read_timeout(std::chrono::seconds(120));
        for (int i = 0; i < 100 && !m_client->Get("/estilo.css"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Logs in; the session cookie ("manad_sessao=...") and the CSRF token.
    std::pair<std::string, std::string> login(const std::string& user = "maria") {
        auto res = m_client->Post("/entrar", "usuario=" + user + "&senha=uma+senha+bem+longa",
                                  "application/x-www-form-urlencoded");
        EXPECT_TRUE(res);
        EXPECT_EQ(res->status, 303);
        const std::string cookie = res->get_header_value("Set-Cookie");
        const std::string pair = cookie.substr(0, cookie.find(';'));
        auto session = m_client->Get("/api/sessao", {{"Cookie", pair}});
        EXPECT_EQ(session->status, 200);
        const std::string& body = session->body;
        const std::size_t at = body.find("\"csrf\": \"") + 9;
        return {pair, body.substr(at, body.find('"', at) - at)};
    }

    fs::path m_dir;
    std::unique_ptr<Service> m_service;
    std::thread m_thread;
    int m_port = 0;
    std::unique_ptr<httplib::ClientImpl> m_client;
};

}  // namespace manad::web
