// Data sources sharing a dataset, data links, and the Qt item model over a data source.
#include "DbFixture.h"
#include "TDataSetModel.h"

#include <QSignalSpy>

namespace dbtest {
namespace {

class DataSources : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        upd.ModifySQL.SetText("UPDATE t_db.item SET nome = :NOME, valor = :VALOR WHERE id = :OLD_ID");
        q = std::make_unique<TQuery>("Q_Item");
        q->SQL.SetText("SELECT id, nome, valor FROM t_db.item ORDER BY id");
        q->SetUpdateObject(&upd);
        q->Open();
    }
    TUpdateSQL upd;
    std::unique_ptr<TQuery> q;
};

TEST_F(DataSources, SeveralSourcesShareOneCurrentRecordAndState)
{
    TDataSource main(q.get()), detail(q.get());
    std::vector<TDataSetState> states;
    int changes = 0;
    TField *changedField = nullptr;
    detail.OnStateChange = [&](TDataSource *s) { states.push_back(s->State()); };
    detail.OnDataChange = [&](TDataSource *, TField *f) {
        ++changes;
        changedField = f;
    };
    main.OnUpdateData = [&](TDataSource *) { q->FieldByName("VALOR")->SetAsString("1,25"); };

    q->Next();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(detail.DataSet()->FieldByName("ID")->AsInteger(), 2);
    EXPECT_TRUE(main.Edit());  // a control of one form starts the edit
    EXPECT_EQ(detail.State(), dsEdit);
    q->FieldByName("NOME")->SetAsString("x");
    EXPECT_EQ(changedField, q->FieldByName("NOME"));
    q->Post();  // the first source writes its pending control value
    EXPECT_EQ(states, (std::vector<TDataSetState>{dsEdit, dsBrowse}));
    EXPECT_EQ(countOutside("id = 2 AND nome = 'x' AND valor = 1.25"), 1);

    main.AutoEdit = false;
    EXPECT_FALSE(main.Edit());
    detail.SetEnabled(false);
    EXPECT_EQ(detail.State(), dsInactive);
    q.reset();
    EXPECT_EQ(main.DataSet(), nullptr) << "the dataset's destruction detaches its sources";
}

TEST_F(DataSources, FieldDataLinkFollowsItsField)
{
    TDataSource source(q.get());
    TFieldDataLink link;
    link.SetFieldName("nome");
    int shown = 0, editing = 0;
    QString text;
    link.OnDataChange = [&] {
        ++shown;
        text = link.Field() ? link.Field()->DisplayText() : QString();
    };
    link.OnEditingChange = [&] { ++editing; };
    link.OnUpdateData = [&] { link.Field()->SetAsString("from control"); };
    link.SetDataSource(&source);
    EXPECT_EQ(text, "Um");
    q->Next();
    EXPECT_EQ(text, "Dois");
    q->Edit();
    const int before = shown;
    q->FieldByName("VALOR")->SetAsFloat(3);  // another field: not this control's business
    EXPECT_EQ(shown, before);
    EXPECT_TRUE(link.CanModify());
    q->Post();
    EXPECT_EQ(editing, 2);
    EXPECT_EQ(text, "from control");
}

TEST_F(DataSources, ModelShowsVisibleFieldsAndEdits)
{
    TDataSource source(q.get());
    q->FieldByName("ID")->SetVisible(false);
    q->FieldByName("VALOR")->SetDisplayFormat(",0.00");
    q->FieldByName("VALOR")->SetDisplayLabel("Valor");
    TDataSetModel model(&source);
    QSignalSpy current(&model, &TDataSetModel::currentRowChanged);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "1.234,56");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Dois");
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    q->Last();
    EXPECT_EQ(model.currentRow(), 2);
    ASSERT_EQ(current.count(), 1);
    model.setCurrentRow(0);
    EXPECT_EQ(q->RecNo(), 1);

    ASSERT_TRUE(model.setData(model.index(1, 1), QStringLiteral("5,5")));
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "5,50");
    q->Post();
    EXPECT_EQ(countOutside("id = 2 AND valor = 5.5"), 1);

    q->FieldByName("ID")->SetVisible(true);
    EXPECT_EQ(model.columnCount(), 3);
    q->Close();
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace dbtest
