// Main of every test program: a Qt application (offscreen platform under CTest) around GoogleTest.
// The test database, if a test used one, is dropped when the tests end.
#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "TestDatabase.h"

namespace {
bool g_databaseUsed = false;
class DatabaseCleanup : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (g_databaseUsed)
            erp::test::TestDatabase::instance().dropAll();
    }
};
}  // namespace

namespace erp::test {
void markDatabaseUsed() { g_databaseUsed = true; }
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DatabaseCleanup);
    return RUN_ALL_TESTS();
}
