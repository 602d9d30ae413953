#pragma once
// Fixture of screen tests against the database: "Data_Base" attached to the test program's own
// connection (DataBaseTest) and a dialog script; after each test unused answers fail it and the
// forms left are freed.
#include "DataBaseFixture.h"
#include "Forms.h"
#include "UiTesting.h"

#include <QApplication>
#include <QList>
#include <QPointer>

class UiDataBaseTest : public DataBaseTest {
protected:
    void TearDown() override
    {
        dialogs.verify();
        QList<QPointer<TForm>> forms;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TForm *>(w))
                forms << f;
        for (const QPointer<TForm> &f : forms)
            if (f && !f->Modal())
                f->Free();
        QCoreApplication::processEvents();
        DataBaseTest::TearDown();
    }

    erp::test::DialogScript dialogs;
};
