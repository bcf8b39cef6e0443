// The window tests run inside the program's own application object, headless unless a
// platform is asked for.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/application_quelmo.h"
#include "support/fenetres/fenetre_modale.h"

namespace {

QtMessageHandler g_precedent = nullptr;

// The headless platform says at every window that it cannot do what a desktop does.
void FiltreMessagesQt(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (message.startsWith("This plugin does not support")) return;
    if (g_precedent) g_precedent(type, contexte, message);
    else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, contexte, message)));
}

// The watches for modal windows end with their test.
class FinDesAttentes : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { qlm::test::ArreteLesAttentes(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qlm::ApplicationQuelmo application(argc, argv);
    g_precedent = qInstallMessageHandler(FiltreMessagesQt);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FinDesAttentes);
    return RUN_ALL_TESTS();
}
