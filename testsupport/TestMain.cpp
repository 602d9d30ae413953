// Main of every test program: a Qt application (offscreen platform under CTest) around GoogleTest.
// The test database, if a test used one, is dropped when the tests end.
#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "TestDatabase.h"

namespace {
class DatabaseCleanup : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (erp::test::databaseUsed())
            erp::test::TestDatabase::instance().dropAll();
    }
};
}  // namespace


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
