// The application of the prints drawn in the test program itself.

#include "qtforms/widgets.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// One QApplication for the whole test program, made before the first test
// and gone after the last, with the program's font substitutions: the
// prints drawn in this process need it, and the settings screen's printing
// and saving run in the program's.
class PrintEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "qtprints_tests";
        static char *argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        qtforms::installFontSubstitutions();
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

[[maybe_unused]] testing::Environment *const environment
    = testing::AddGlobalTestEnvironment(new PrintEnvironment);

} // namespace
