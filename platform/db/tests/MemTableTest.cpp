// Dataset behaviour on in-memory tables: states, events, navigation, filters, calculated fields,
// field conversions. (The same code serves database queries; DB tests cover what they add.)
#include "DateTime.h"
#include "Exceptions.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<TDataSet> makeTable()
{
    auto t = std::make_unique<TDataSet>(QStringLiteral("T"));
    t->FieldDefs.Add(QStringLiteral("ID"), ftInteger);
    t->FieldDefs.Add(QStringLiteral("NOME"), ftString, 20);
    t->FieldDefs.Add(QStringLiteral("VALOR"), ftFMTBcd, 2);
    t->FieldDefs.Add(QStringLiteral("DATA"), ftDateTime);
    t->CreateDataSet();
    t->AppendRecord({1, QStringLiteral("Um"), 10.5, QDateTime(QDate(2024, 1, 31), QTime(10, 0))});
    t->AppendRecord({2, QStringLiteral("Dois"), 20.25, QVariant()});
    t->AppendRecord({3, QStringLiteral("Tres"), 30, QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    t->First();
    return t;
}

// Records the dataset's events by name.
struct EventLog {
    std::vector<std::string> names;
    explicit EventLog(TDataSet &ds)
    {
        auto on = [this](TDataSetNotifyEvent &e, const char *n) { e = [this, n](TDataSet *) { names.push_back(n); }; };
        on(ds.BeforeOpen, "BeforeOpen");
        on(ds.AfterOpen, "AfterOpen");
        on(ds.BeforeClose, "BeforeClose");
        on(ds.AfterClose, "AfterClose");
        on(ds.BeforeInsert, "BeforeInsert");
        on(ds.AfterInsert, "AfterInsert");
        on(ds.OnNewRecord, "OnNewRecord");
        on(ds.BeforeEdit, "BeforeEdit");
        on(ds.AfterEdit, "AfterEdit");
        on(ds.BeforePost, "BeforePost");
        on(ds.AfterPost, "AfterPost");
        on(ds.BeforeCancel, "BeforeCancel");
        on(ds.AfterCancel, "AfterCancel");
        on(ds.BeforeDelete, "BeforeDelete");
        on(ds.AfterDelete, "AfterDelete");
        on(ds.BeforeScroll, "BeforeScroll");
        on(ds.AfterScroll, "AfterScroll");
    }
};

struct EventCase {
    const char *name;
    std::function<void(TDataSet &)> action;
    std::vector<std::string> events;
    TDataSetState stateAfter;
};

class EventOrder : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventOrder, FiresInOrder)
{
    auto t = makeTable();
    EventLog log(*t);
    GetParam().action(*t);
    EXPECT_EQ(log.names, GetParam().events);
    EXPECT_EQ(t->State(), GetParam().stateAfter);
}

const EventCase kEventCases[] = {
    {"edit", [](TDataSet &t) { t.Edit(); }, {"BeforeEdit", "AfterEdit"}, dsEdit},
    {"edit_post",
     [](TDataSet &t) { t.Edit(); t.FieldByName("NOME")->SetAsString("x"); t.Post(); },
     {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}, dsBrowse},
    {"edit_cancel", [](TDataSet &t) { t.Edit(); t.Cancel(); },
     {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}, dsBrowse},
    {"insert", [](TDataSet &t) { t.Insert(); },
     {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, dsInsert},
    {"append_post", [](TDataSet &t) { t.Append(); t.FieldByName("ID")->SetAsInteger(9); t.Post(); },
     {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost", "AfterPost"}, dsBrowse},
    {"delete", [](TDataSet &t) { t.Delete(); },
     {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}, dsBrowse},
    {"delete_in_insert_cancels", [](TDataSet &t) { t.Insert(); t.Delete(); },
     {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforeCancel", "AfterCancel"}, dsBrowse},
    {"next", [](TDataSet &t) { t.Next(); }, {"BeforeScroll", "AfterScroll"}, dsBrowse},
    {"next_posts_modified_edit",
     [](TDataSet &t) { t.Edit(); t.FieldByName("NOME")->SetAsString("x"); t.Next(); },
     {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}, dsBrowse},
    {"next_cancels_unmodified_insert", [](TDataSet &t) { t.Insert(); t.Next(); },
     {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforeCancel",
      "AfterCancel", "BeforeScroll", "AfterScroll"}, dsBrowse},
    {"close", [](TDataSet &t) { t.Close(); }, {"BeforeClose", "AfterClose"}, dsInactive},
};

INSTANTIATE_TEST_SUITE_P(DataSet, EventOrder, ::testing::ValuesIn(kEventCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetAbort, BeforeEventsCancelAndLeaveTheRecord)
{
    auto t = makeTable();
    // BeforePost: stays in edit with the typed value.
    t->BeforePost = [](TDataSet *) { Abort(); };
    t->Edit();
    t->FieldByName("NOME")->SetAsString("typed");
    EXPECT_THROW(t->Post(), EAbort);
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(t->FieldByName("NOME")->AsString(), "typed");
    t->Cancel();
    EXPECT_EQ(t->FieldByName("NOME")->AsString(), "Um");
    t->BeforePost = nullptr;

    // BeforeDelete: the record stays.
    t->BeforeDelete = [](TDataSet *) { Abort(); };
    EXPECT_THROW(t->Delete(), EAbort);
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 1);
    t->BeforeDelete = nullptr;

    // BeforeEdit and BeforeInsert: still browsing, nothing added.
    t->BeforeEdit = [](TDataSet *) { Abort(); };
    EXPECT_THROW(t->Edit(), EAbort);
    EXPECT_EQ(t->State(), dsBrowse);
    t->BeforeInsert = [](TDataSet *) { Abort(); };
    EXPECT_THROW(t->Append(), EAbort);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->RecordCount(), 3);

    // OnNewRecord failing: no new record, browsing the old one.
    t->BeforeInsert = nullptr;
    t->Next();
    t->OnNewRecord = [](TDataSet *) { Abort(); };
    EXPECT_THROW(t->Insert(), EAbort);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 2);

    // BeforeOpen: stays closed.
    t->Close();
    t->BeforeOpen = [](TDataSet *) { Abort(); };
    EXPECT_THROW(t->Open(), EAbort);
    EXPECT_FALSE(t->Active());
}

TEST(DataSetStates, MisuseRaises)
{
    auto t = makeTable();
    EXPECT_THROW(t->FieldByName("NOME")->SetAsString("x"), EDatabaseError) << "not in edit";
    EXPECT_THROW(t->FieldByName("NOPE"), EDatabaseError);
    try {
        t->FieldByName("NOPE");
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("T: Field 'NOPE' not found"));
    }
    t->FieldByName("ID")->SetReadOnly(true);
    t->Edit();
    EXPECT_THROW(t->FieldByName("ID")->SetAsInteger(5), EDatabaseError);
    t->Cancel();
    t->Close();
    EXPECT_THROW(t->FieldByName("ID")->AsInteger(), EDatabaseError) << "closed";
    EXPECT_THROW(t->Next(), EDatabaseError);
}

TEST(DataSetStates, EditOnEmptyInsertsAndInsertPositions)
{
    auto t = makeTable();
    t->EmptyDataSet();
    EXPECT_TRUE(t->IsEmpty());
    t->Edit();
    EXPECT_EQ(t->State(), dsInsert);
    t->FieldByName("ID")->SetAsInteger(5);
    t->Post();
    t->Insert();  // before the current record
    t->FieldByName("ID")->SetAsInteger(4);
    EXPECT_EQ(t->RecordCount(), 1) << "the record being inserted does not count";
    t->Post();
    t->First();
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 4);
    t->Next();
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 5);
    // Cancel of an insert brings back the record that was current.
    t->First();
    t->Next();
    t->Insert();
    t->Cancel();
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 5);
    EXPECT_EQ(t->RecordCount(), 2);
}

TEST(DataSetFields, ValidateChangeModifiedAndRequired)
{
    auto t = makeTable();
    TField *nome = t->FieldByName("nome");
    std::vector<QString> seen;
    nome->OnValidate = [&](TField *f) {
        seen.push_back(f->AsString());
        if (f->AsString() == "bad")
            throw Exception("refused");
    };
    int changes = 0;
    nome->OnChange = [&](TField *) { ++changes; };
    t->Edit();
    EXPECT_FALSE(nome->Modified());
    EXPECT_FALSE(t->Modified());
    nome->SetAsString("good");
    EXPECT_THROW(nome->SetAsString("bad"), Exception);
    EXPECT_EQ(nome->AsString(), "good") << "a refused value leaves the previous one";
    EXPECT_EQ(seen, (std::vector<QString>{"good", "bad"})) << "OnValidate sees the new value";
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(nome->Modified());
    EXPECT_TRUE(t->Modified());
    EXPECT_EQ(nome->OldValue().toString(), "Um");
    t->Post();
    EXPECT_EQ(nome->AsString(), "good");

    t->FieldByName("VALOR")->SetRequired(true);
    t->Edit();
    t->FieldByName("VALOR")->SetAsString("");
    EXPECT_TRUE(t->FieldByName("VALOR")->IsNull()) << "an empty string is Null";
    EXPECT_THROW(t->Post(), EDatabaseError);
    EXPECT_EQ(t->State(), dsEdit);
    t->Cancel();
}

struct ConversionCase {
    const char *name;
    const char *field;
    QString input;
    QString asString;
    double asFloat;
};

class FieldConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(FieldConversion, SetAsStringReadsBrazilianText)
{
    const auto &c = GetParam();
    auto t = makeTable();
    t->Edit();
    TField *f = t->FieldByName(c.field);
    f->SetAsString(c.input);
    EXPECT_EQ(f->AsString(), c.asString);
    EXPECT_DOUBLE_EQ(f->AsFloat(), c.asFloat);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldConversion, ::testing::Values(
    ConversionCase{"decimal_comma", "VALOR", "1234,5", "1234,5", 1234.5},
    ConversionCase{"decimal_exact", "VALOR", "0,10", "0,1", 0.1},
    ConversionCase{"integer", "ID", " 42 ", "42", 42},
    ConversionCase{"negative_decimal", "VALOR", "-0,05", "-0,05", -0.05},
    ConversionCase{"date_only", "DATA", "29/02/2024", "29/02/2024", EncodeDate(2024, 2, 29)},
    ConversionCase{"date_time", "DATA", "29/02/2024 13:45:10", "29/02/2024 13:45:10",
                   EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 10, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetFields, BadTextRaisesConvertError)
{
    auto t = makeTable();
    t->Edit();
    EXPECT_THROW(t->FieldByName("ID")->SetAsString("abc"), EConvertError);
    EXPECT_THROW(t->FieldByName("VALOR")->SetAsString("1.234,5"), EConvertError);
    EXPECT_THROW(t->FieldByName("DATA")->SetAsString("31/02/2024"), EConvertError);
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 1);
}

TEST(DataSetFields, CurrencyIsExact)
{
    auto t = makeTable();
    t->Edit();
    TField *v = t->FieldByName("VALOR");
    v->SetAsCurrency(Currency::fromRaw(12345678901234));  // 1.234.567.890,1234
    EXPECT_EQ(v->AsCurrency().raw(), 12345678901234);
    EXPECT_EQ(v->AsString(), "1234567890,1234");
    v->SetAsFloat(0.1 + 0.2);
    EXPECT_EQ(v->AsString(), "0,3") << "floats are kept with 15 significant digits";
    v->SetDisplayFormat(",0.00");
    v->SetAsFloat(1234.5);
    EXPECT_EQ(v->DisplayText(), "1.234,50");
    TField *d = t->FieldByName("DATA");
    d->SetDisplayFormat("dd/mm/yyyy");
    EXPECT_EQ(d->DisplayText(), "31/01/2024");
}

TEST(DataSetNavigation, EofBofRecNoAndMoveBy)
{
    auto t = makeTable();
    EXPECT_TRUE(t->Bof());
    EXPECT_FALSE(t->Eof());
    std::vector<int> ids;
    for (t->First(); !t->Eof(); t->Next())
        ids.push_back(t->FieldByName("ID")->AsInteger());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t->RecNo(), 3);
    ids.clear();
    for (t->Last(); !t->Bof(); t->Prior())
        ids.push_back(t->FieldByName("ID")->AsInteger());
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
    t->First();
    EXPECT_EQ(t->MoveBy(5), 2);
    EXPECT_TRUE(t->Eof());
    t->SetRecNo(2);
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 2);
    EXPECT_FALSE(t->Eof());
    EXPECT_FALSE(t->Bof());
}

TEST(DataSetNavigation, LocateAndLookup)
{
    auto t = makeTable();
    EXPECT_TRUE(t->Locate("NOME", "dois", loCaseInsensitive));
    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_FALSE(t->Locate("NOME", "dois"));
    EXPECT_EQ(t->RecNo(), 2) << "a failed Locate stays";
    EXPECT_TRUE(t->Locate("NOME", "Tr", loPartialKey));
    EXPECT_EQ(t->RecNo(), 3);
    EXPECT_TRUE(t->Locate("ID;NOME", QVariantList{1, "Um"}));
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_FALSE(t->Locate("ID;NOME", QVariantList{1, "Dois"}));
    EXPECT_TRUE(t->Locate("DATA", QVariant())) << "Null matches Null";
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 2);
    EXPECT_TRUE(t->Locate("VALOR", 30));
    EXPECT_EQ(t->Lookup("ID", 1, "NOME").toString(), "Um");
    EXPECT_EQ(t->Lookup("ID", 2, "NOME;VALOR").toList().at(1).toDouble(), 20.25);
    EXPECT_FALSE(t->Lookup("ID", 9, "NOME").isValid());
    EXPECT_EQ(t->RecNo(), 3) << "Lookup does not move";
}

TEST(DataSetNavigation, Bookmarks)
{
    auto t = makeTable();
    t->Next();
    const TBookmark mark = t->GetBookmark();
    t->Last();
    t->GotoBookmark(mark);
    EXPECT_EQ(t->FieldByName("ID")->AsInteger(), 2);
    t->First();
    EXPECT_LT(t->CompareBookmarks(t->GetBookmark(), mark), 0);
    t->GotoBookmark(mark);
    t->Delete();
    EXPECT_FALSE(t->BookmarkValid(mark));
    EXPECT_THROW(t->GotoBookmark(mark), EDatabaseError);
}

struct FilterCase {
    const char *name;
    const char *filter;
    std::vector<int> ids;
};

class FilterExpression : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterExpression, SelectsRecords)
{
    auto t = makeTable();
    t->SetFilter(GetParam().filter);
    t->SetFiltered(true);
    std::vector<int> ids;
    for (t->First(); !t->Eof(); t->Next())
        ids.push_back(t->FieldByName("ID")->AsInteger());
    EXPECT_EQ(ids, GetParam().ids);
    t->SetFiltered(false);
    EXPECT_EQ(t->RecordCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(DataSet, FilterExpression, ::testing::Values(
    FilterCase{"equal_string", "NOME = 'Dois'", {2}},
    FilterCase{"prefix", "NOME = 'T*'", {3}},
    FilterCase{"number_and", "VALOR > 10.5 AND ID <> 3", {2}},
    FilterCase{"or_parentheses", "(ID = 1 OR ID = 3) AND NOT NOME = 'Um'", {3}},
    FilterCase{"null", "DATA IS NULL", {2}},
    FilterCase{"not_null", "DATA IS NOT NULL", {1, 3}},
    FilterCase{"date_literal", "DATA >= '01/02/2024'", {3}},
    FilterCase{"like", "NOME LIKE '%o%'", {2}},
    FilterCase{"quote_in_literal", "NOME <> 'it''s'", {1, 2, 3}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetFilter, OnFilterRecordAndSyntaxErrors)
{
    auto t = makeTable();
    t->OnFilterRecord = [](TDataSet *ds, bool &accept) {
        EXPECT_EQ(ds->State(), dsFilter);
        accept = ds->FieldByName("ID")->AsInteger() % 2 == 1;
    };
    t->SetFiltered(true);
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_THROW(t->SetFilter("ID = "), EDatabaseError);
    EXPECT_THROW(t->SetFilter("NOME = 'x"), EDatabaseError);
}

TEST(DataSetCalcFields, ComputedPerRecordAndAfterWrites)
{
    auto t = std::make_unique<TDataSet>(QStringLiteral("T"));
    t->FieldDefs.Add(QStringLiteral("QTD"), ftInteger);
    t->FieldDefs.Add(QStringLiteral("PRECO"), ftFloat);
    TField *total = t->AddCalcField(QStringLiteral("TOTAL"), ftFloat);
    int calls = 0;
    t->OnCalcFields = [&](TDataSet *ds) {
        ++calls;
        EXPECT_EQ(ds->State(), dsCalcFields);
        ds->FieldByName("TOTAL")->SetAsFloat(ds->FieldByName("QTD")->AsInteger() * ds->FieldByName("PRECO")->AsFloat());
    };
    t->CreateDataSet();
    t->AppendRecord({2, 1.5});
    t->AppendRecord({3, 2.0});
    t->First();
    EXPECT_DOUBLE_EQ(total->AsFloat(), 3.0);
    t->Next();
    EXPECT_DOUBLE_EQ(total->AsFloat(), 6.0);
    EXPECT_EQ(t->DisplayTextAt(0, total), "3,00") << "a decimal number as the session writes it";
    t->Edit();
    t->FieldByName("QTD")->SetAsInteger(10);
    EXPECT_DOUBLE_EQ(total->AsFloat(), 20.0) << "recomputed after a write";
    t->Cancel();
    EXPECT_DOUBLE_EQ(total->AsFloat(), 6.0);
    EXPECT_THROW(total->SetAsFloat(1), EDatabaseError) << "browse mode";
    EXPECT_THROW(t->AddCalcField("X", ftFloat), EDatabaseError) << "open dataset";
    t->Close();
    t->CreateDataSet();
    EXPECT_EQ(t->FieldByName("TOTAL"), total) << "calculated fields persist across Close/Open";
}

TEST(DataSetControls, DisableControlsHoldsNotifications)
{
    auto t = makeTable();
    TDataSource ds(t.get());
    int changes = 0;
    ds.OnDataChange = [&](TDataSource *, TField *) { ++changes; };
    t->DisableControls();
    t->DisableControls();
    while (!t->Eof())
        t->Next();
    t->EnableControls();
    EXPECT_EQ(changes, 0);
    t->EnableControls();
    EXPECT_EQ(changes, 1);
    t->First();
    EXPECT_EQ(changes, 2);
}

TEST(DataSetCached, WithoutUpdateObjectIsAnInMemoryCache)
{
    auto t = makeTable();
    t->SetCachedUpdates(true);
    t->Delete();
    t->Edit();
    t->FieldByName("NOME")->SetAsString("Mudou");
    t->Post();
    t->AppendRecord({4, "Quatro"});
    EXPECT_TRUE(t->UpdatesPending());
    EXPECT_EQ(t->RecordCount(), 3);
    t->CancelUpdates();
    EXPECT_FALSE(t->UpdatesPending());
    std::vector<QString> names;
    for (t->First(); !t->Eof(); t->Next())
        names.push_back(t->FieldByName("NOME")->AsString());
    EXPECT_EQ(names, (std::vector<QString>{"Um", "Dois", "Tres"}));
}

}  // namespace

namespace {

TEST(DataSetFields, GetTextAndSetTextHandlers)
{
    auto t = makeTable();
    TField *id = t->FieldByName("ID");
    id->OnGetText = [](TField *f, QString &text, bool display) {
        text = (display ? QStringLiteral("#") : QString()) + f->AsString();
    };
    id->OnSetText = [](TField *f, const QString &text) { f->SetAsString(QString(text).remove('#')); };
    EXPECT_EQ(id->DisplayText(), "#1");
    EXPECT_EQ(id->Text(), "1");
    t->Edit();
    id->SetText("#42");
    EXPECT_EQ(id->AsInteger(), 42);
}

TEST(DataSetFields, QueryAsInMemoryTable)
{
    TQuery q(QStringLiteral("Q_Temp"));
    q.FieldDefs.Add(QStringLiteral("CODIGO"), ftInteger);
    q.FieldDefs.Add(QStringLiteral("SEL"), ftBoolean);
    q.CreateDataSet();
    EXPECT_TRUE(q.InMemory());
    EXPECT_TRUE(q.CanModify());
    q.AppendRecord({7, true});
    q.AppendRecord({8, false});
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_TRUE(q.Locate("SEL", false));
    EXPECT_EQ(q.FieldByName("CODIGO")->AsInteger(), 8);
    q.Close();
    EXPECT_FALSE(q.InMemory());
}

}  // namespace
