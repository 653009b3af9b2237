// The validation of a run's own file tells its errors against the register whose lines
// hold them, in the status rows both front ends show.
#include "unit/engine/RunFixture.h"

#include "manad/Register.h"

namespace manad::test {
namespace {

using RevisedRows = RunFixture;

// 0000 with one field where the layout has fifteen: a field-count error in its line.
void short0000(Run& run) {
    writeFixedRegister(run, "0000 - Abertura do Arquivo Digital e Identificação da Pessoa Jurídica",
                       Block::Zero, {"X"});
}
void opening0001(Run& run) {
    writeFixedRegister(run, "0001 - Abertura do Bloco 0", Block::Zero, {"0"});
}

TEST_F(RevisedRows, AValidationErrorMarksTheRegisterWhoseLineHoldsIt) {
    FileLayout layout{{short0000, opening0001}, {}, {}, {}, {}, {}, true};
    manad::Run run(db, observer, params, m_settings, layout);
    RunInputs in = inputs();
    in.option = 1;
    const RunEnd end = run.execute(in);
    EXPECT_EQ(end.outcome, Outcome::WithErrors);
    ASSERT_GE(run.validation().errors(), 1u);

    std::size_t errorsIn0000 = 0;
    for (const auto& f : run.validation().findings) {
        if (f.record == "0000" && f.severity() == validator::Severity::Error) ++errorsIn0000;
    }
    ASSERT_GE(errorsIn0000, 1u);
    ASSERT_FALSE(observer.rows.empty());
    const StatusRow& row = observer.rows[0];
    EXPECT_EQ(row.errors, std::to_string(errorsIn0000));
    EXPECT_EQ(row.status, "COM ERROS!");
    EXPECT_EQ(row.imageIndex, 3);
    EXPECT_EQ(observer.revised.front(), 0u);
    // The run keeps the same rows for its callers.
    EXPECT_EQ(run.statusRows()[0].errors, row.errors);
}

TEST_F(RevisedRows, ACleanFileRevisesNoRow) {
    withInstallation();
    RunInputs in = inputs();
    in.option = 1;  // blocks 0, K and 9 for 2023
    manad::Run run(db, observer, params, m_settings);
    run.execute(in);
    EXPECT_EQ(run.validation().errors(), 0u);
    EXPECT_TRUE(observer.revised.empty());
}

}  // namespace
}  // namespace manad::test
