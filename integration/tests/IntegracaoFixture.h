#pragma once
// Fixture of the outside-service tests: "Data_Base" on the test database, a fake service on
// 127.0.0.1, settings in a temporary folder with plain http allowed for the loopback fake.
#include "UiDataBaseFixture.h"
#include "FakeHttpServer.h"
#include "HttpClient.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

class IntegracaoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<erp::net::testing::FakeHttpServer>();
    }
    void TearDown() override
    {
        fake.reset();
        UiDataBaseTest::TearDown();
    }
    QTemporaryDir pasta;
    std::unique_ptr<erp::net::testing::FakeHttpServer> fake;
};
