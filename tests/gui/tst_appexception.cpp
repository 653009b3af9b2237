#include <QtTest>

#include "common/ConversionError.h"
#include "data/api/DatabaseError.h"
#include "data/config/SuiteConfig.h"
#include "support/firebird/TestDatabase.h"
#include "ui/AppException.h"
#include "ui/AppExceptionApplication.h"
#include "ui/AppExceptionComponents.h"

#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using manad::errors::MessageIcon;
using manad::errors::UserMessage;

namespace {

// Keeps what the handler would have shown.
class RecordingPresenter : public manad::ui::AppExceptionPresenter {
public:
    explicit RecordingPresenter(std::vector<UserMessage>& shown) : m_shown(shown) {}
    void show(const UserMessage& message) override { m_shown.push_back(message); }

private:
    std::vector<UserMessage>& m_shown;
};

const std::string kConnectionFailure = "FALHA DE CONEXÃO. TENTE NOVAMENTE!!";

// An object whose event handling fails like an operation of the window.
class FailingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw manad::common::ConversionError("'12x' não é um número válido");
        return QObject::event(e);
    }
};

std::exception_ptr errorOf(auto&& thrower) {
    try {
        thrower();
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

}  // namespace

class AppExceptionTest : public QObject {
    Q_OBJECT

    std::vector<UserMessage> shown;
    std::vector<std::string> calls;

    manad::ui::TfrmAppException* handler() {
        manad::ui::TfrmAppException* h = manad::ui::InstalaTratadorExcecoes();
        h->setPresenter(std::make_unique<RecordingPresenter>(shown));
        h->setDebuggerProbe([] { return false; });
        return h;
    }

    // The data module as the program wires it: "dm" with its "Conexao".
    manad::ui::DataModuleComponent* addDataModule(std::function<void()> open) {
        auto* dm = new manad::ui::DataModuleComponent(qApp);
        new manad::ui::ConnectionComponent(
            dm, [this] { calls.push_back("close"); },
            [this, open] {
                calls.push_back("open");
                if (open) open();
            });
        return dm;
    }

    static std::exception_ptr networkFailure() {
        return errorOf([] {
            throw manad::db::DatabaseError(manad::db::DatabaseError::Kind::Usage,
                                           "Unable to complete network request to host \"srv\".");
        });
    }

private slots:
    void init() {
        shown.clear();
        calls.clear();
    }

    void cleanup() { delete qApp->findChild<QObject*>(QStringLiteral("dm"), Qt::FindDirectChildrenOnly); }

    // Runs first: no handler exists yet.
    void beforeInstallationTheEventLoopGoesOn() {
        QVERIFY(!qApp->findChild<manad::ui::TfrmAppException*>());
        FailingObject failing;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&failing, &event);
        QVERIFY(shown.empty());
    }

    void isInstalledOnceByTheConfigurationLookup() {
        manad::config::SuiteConfigOptions options;
        options.programFolder = QDir::tempPath().toStdString();
        options.onIniFolderLookup = manad::ui::appExceptionInstaller();
        const manad::config::SuiteConfig config(options);
        config.RetornaPastaIni("TALU.INI");
        config.RetornaPastaIni("TALU.INI");
        const auto handlers = qApp->findChildren<manad::ui::TfrmAppException*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(handlers.size(), 1);
        QCOMPARE(handlers.first()->objectName(), QStringLiteral("frmAppException"));
        QCOMPARE(manad::ui::InstalaTratadorExcecoes(), handlers.first());
    }

    void catchesWhatEscapesAnEventHandler() {
        handler();
        FailingObject failing;
        QEvent event(QEvent::User);
        // Dispatch goes through the application's notify, as the event loop's does.
        QCoreApplication::sendEvent(&failing, &event);
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(shown[0].caption), QStringLiteral("Atenção"));
        QVERIFY(shown[0].text.starts_with("Data ou Número Inválido."));
    }

    void networkFailureWithoutDataModuleOnlyShowsTheMessage() {
        handler()->AppException(nullptr, networkFailure());
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(shown[0].text.starts_with(kConnectionFailure));
        QVERIFY(calls.empty());
    }

    void networkFailureReopensTheDataModulesConnection() {
        addDataModule({});
        handler()->AppException(nullptr, networkFailure());
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(calls, (std::vector<std::string>{"close", "open"}));

        // Any other error leaves the connection alone.
        calls.clear();
        handler()->AppException(nullptr, errorOf([] { throw std::runtime_error("disco cheio"); }));
        QVERIFY(calls.empty());
    }

    void aDataModuleWithoutItsConnectionIsLeftAlone() {
        new manad::ui::DataModuleComponent(qApp);
        handler()->AppException(nullptr, networkFailure());
        QCOMPARE(shown.size(), std::size_t(1));
    }

    void aFailedReopenIsShownButNotRetried() {
        addDataModule([] {
            throw manad::db::DatabaseError(manad::db::DatabaseError::Kind::Usage,
                                           "Unable to complete network request");
        });
        handler()->AppException(nullptr, networkFailure());
        QCOMPARE(shown.size(), std::size_t(2));
        QVERIFY(shown[1].text.starts_with(kConnectionFailure));
        QCOMPARE(calls, (std::vector<std::string>{"close", "open"}));
    }

    void accessViolationShowsOnlyUnderADebugger() {
        manad::ui::TfrmAppException* h = handler();
        manad::errors::ErrorDescription violation{manad::errors::ErrorKind::AccessViolation, 0,
                                                  "Access violation at address 00000000", false};
        h->handle(violation);
        QVERIFY(shown.empty());
        h->setDebuggerProbe([] { return true; });
        h->handle(violation);
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(shown[0].text.starts_with("Erro de violação de compartilhamento de Memória."));
    }

    void realDatabaseErrorsReachTheirMessages() {
        manad::test::TestDatabase database;
        struct Case {
            const char* sql;
            const char* caption;
            const char* textStart;
        };
        const Case cases[] = {
            {"SELECT * FROM CADCLIX", "ERRO DE ESTRUTURA",
             "A Tabela \"CADCLIX\" não foi encontrada no banco de dados !! \r"},
            {"SELECT CLNT9 FROM CADCLI", "ERRO DE ESTRUTURA",
             "O Campo \"CLNT9\" não foi encontrado na tabela !! \r"},
            {"SELEC * FROM CADCLI", "Atenção", "O seguinte erro ocorreu...\rErro:Dynamic SQL Error"},
        };
        for (const Case& c : cases) {
            shown.clear();
            handler()->AppException(nullptr, errorOf([&] { database.database().query(c.sql); }));
            QCOMPARE(shown.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(shown[0].caption), QString::fromUtf8(c.caption));
            QVERIFY2(shown[0].text.starts_with(c.textStart), shown[0].text.c_str());
        }
    }

    void theMessageBoxShowsCaptionTextAndIcon() {
        manad::ui::TfrmAppException* h = manad::ui::InstalaTratadorExcecoes();
        h->setPresenter(std::make_unique<manad::ui::AppExceptionMessageBox>());
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        h->AppException(nullptr, errorOf([] {
                            throw manad::db::DatabaseError(manad::db::DatabaseError::Kind::Usage,
                                                           "Key violation");
                        }));
        QCOMPARE(title, QStringLiteral("Atenção"));
        QCOMPARE(text, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
        QCOMPARE(icon, QMessageBox::Warning);
    }

    void lineBreaksOfTheSuiteShowAsLines() {
        QCOMPARE(manad::ui::appExceptionDisplayText("a\rb\r\nc"), QStringLiteral("a\nb\nc"));
    }
};

int main(int argc, char** argv) {
    manad::ui::AppExceptionApplication app(argc, argv);
    AppExceptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appexception.moc"
