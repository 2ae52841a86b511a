// One QApplication for a whole test program of the Qt backend or of the
// prints: linked into the program, it is made before the first test and
// gone after the last, with the programs' font substitutions.

#include "qtforms/widgets.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "numaro_tests";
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
    = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
