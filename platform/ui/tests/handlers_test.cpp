// The event-handler wrapper: EAbort is silent, other exceptions reach Application->OnException
// (or the error box), and none leaves a handler that Qt called.
#include "Dialogs.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "UiTesting.h"

#include <QTimer>
#include <gtest/gtest-spi.h>

#include <stdexcept>

using namespace erp::test;

namespace {

// Holds copies of what one report carried, because the exception arrives by reference and need not
// outlive the call. The sender stays a bare pointer, good for comparing while the test's object
// lives.
struct Reported {
    QObject *sender = nullptr;
    QString message;
    QString type;
};

// Installs an OnException that records what reached it.
class HandlersTest : public UiTest {
protected:
    void SetUp() override
    {
        // Only EDatabaseError is told apart, by a cast on the reference; whatever else arrives is
        // recorded as "Exception". The lambda captures the fixture, so it must not stay installed
        // after the test.
        Application->OnException = [this](TObject *sender, const Exception &e) {
            reported.append({sender, e.Message(),
                             dynamic_cast<const EDatabaseError *>(&e) ? "EDatabaseError" : "Exception"});
        };
    }
    void TearDown() override
    {
        // Application outlives the fixture, so the hook goes before the list it appends to is
        // destroyed.
        Application->OnException = nullptr;
        UiTest::TearDown();
    }
    QList<Reported> reported;
};

// One method for each handler shape the connection accepts: no argument, the sender, the signal's
// value. Each counts its call before throwing, so the count proves it ran although it never
// returned.
class Receiver : public QObject {
public:
    int calls = 0;
    QObject *lastSender = nullptr;
    int lastValue = -1;
    void NoArgs()
    {
        ++calls;
        throw Exception("sem argumentos");
    }
    void WithSender(TObject *Sender)
    {
        ++calls;
        lastSender = Sender;
        Abort();
    }
    void WithValue(int value)
    {
        ++calls;
        lastValue = value;
        throw EDatabaseError("violação de chave", EDatabaseError::Kind::Statement);
    }
};

TEST_F(HandlersTest, EachKindOfExceptionEndsTheHandlerAndOnlyEAbortIsSilent)
{
    struct Case {
        const char *name;
        std::function<void()> body;
        QString reportedMessage;  // empty: nothing reported
        QString type;
    };
    // The last two rows throw things that are not an Exception: a std::exception keeps its what()
    // text, while an int has no text and gets a fixed message.
    const QList<Case> cases = {
        {"EAbort", [] { Abort(); }, {}, {}},
        {"Exception", [] { throw Exception("Cliente bloqueado"); }, "Cliente bloqueado", "Exception"},
        {"EDatabaseError keeps its type",
         [] { throw EDatabaseError("ORA-00001", EDatabaseError::Kind::Statement); }, "ORA-00001",
         "EDatabaseError"},
        {"std::exception", [] { throw std::runtime_error("falha"); }, "falha", "Exception"},
        {"anything else", [] { throw 42; }, "Unknown exception", "Exception"},
    };
    QObject sender;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        bool after = false;
        // The result is false when the body threw; after stays false because the exception leaves
        // the lambda before the assignment.
        EXPECT_FALSE(erp::ui::RunGuarded(&sender, [&] {
            c.body();
            after = true;
        }));
        EXPECT_FALSE(after);
        if (c.reportedMessage.isEmpty()) {
            EXPECT_TRUE(reported.isEmpty());
        } else {
            // Stops the test here if nothing was reported, since the lines below index the first
            // entry.
            ASSERT_EQ(reported.size(), 1);
            EXPECT_EQ(reported[0].message, c.reportedMessage);
            EXPECT_EQ(reported[0].type, c.type);
            EXPECT_EQ(reported[0].sender, &sender);
        }
    }
    EXPECT_TRUE(erp::ui::RunGuarded(&sender, [] {}));
}

TEST_F(HandlersTest, ConnectedHandlersTakeTheSignalsArgumentsTheSenderOrNothing)
{
    Receiver r;
    QTimer timer;
    // Both handlers hang on the same signal and run in connection order, so the exception of the
    // first must not keep the second from running.
    connectHandler(&timer, &QTimer::timeout, &r, &Receiver::NoArgs);
    connectHandler(&timer, &QTimer::timeout, &r, &Receiver::WithSender);
    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    // Connected after the items are added: the first item moves the current index from -1 to 0,
    // and that change would count as an extra call.
    connectHandler(&combo, &QComboBox::currentIndexChanged, &r, &Receiver::WithValue);

    timer.setSingleShot(true);
    timer.start(0);
    processEvents();  // Qt calls the handlers: nothing escapes
    combo.setCurrentIndex(2);

    // One timeout runs two handlers and the change from index 0 to 2 runs the third.
    EXPECT_EQ(r.calls, 3);
    EXPECT_EQ(r.lastSender, &timer);
    EXPECT_EQ(r.lastValue, 2);
    ASSERT_EQ(reported.size(), 2);  // the Abort stayed silent
    EXPECT_EQ(reported[0].message, "sem argumentos");
    EXPECT_EQ(reported[1].message, "violação de chave");
    EXPECT_EQ(reported[1].sender, &combo);
}

TEST_F(HandlersTest, GuardedCallablesRunFromTheEventLoop)
{
    int runs = 0;
    // Runs only in processEvents below, so its report comes first; the rename then emits its
    // signal at once and gives the second, "nome X".
    QTimer::singleShot(0, guarded([&] {
        ++runs;
        throw Exception("no laço de eventos");
    }));
    QObject context;
    connectHandler(&context, &QObject::objectNameChanged, &context, [&](const QString &name) {
        ++runs;
        throw Exception("nome " + name);
    });
    processEvents();
    context.setObjectName("X");
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0].message, "no laço de eventos");
    EXPECT_EQ(reported[1].message, "nome X");
}

TEST_F(HandlersTest, ControlEventsAreGuardedWhileClickFromCodePropagates)
{
    auto *form = showForm<TForm>();
    auto *button = new TButton(form, "B_Grava", "&Grava");
    button->OnClick = [](TObject *) { throw Exception("Informe o cliente"); };

    click("B_Grava");
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].message, "Informe o cliente");
    EXPECT_EQ(reported[0].sender, button);

    // Code that clicks a button runs the handler inside its own handler, which decides.
    EXPECT_THROW(button->Click(), Exception);
}

// Uses no fixture, because HandlersTest would install an OnException and the box would not be
// reached.
TEST(HandlersDefaultTest, WithoutOnExceptionTheErrorBoxShowsTheMessage)
{
    DialogScript dialogs;
    Application->SetTitle("ERP");
    const struct {
        QString message, shown;
    } cases[] = {
        {"Registro não encontrado", "Registro não encontrado."},
        {"Registro não encontrado.", "Registro não encontrado."},
        {"Deseja continuar?", "Deseja continuar?."},
        {"Cuidado!", "Cuidado!"},
    };
    for (const auto &c : cases) {
        // Scripted before the throw, since the box opens inside RunGuarded.
        dialogs.expectMessage(c.shown).withCaption("ERP").withType(mtError).withButtons({IDOK});
        erp::ui::RunGuarded(nullptr, [&] { throw Exception(c.message); });
        EXPECT_EQ(dialogs.last().text, c.shown);
    }
    // The title belongs to the shared Application and would carry over into later tests.
    Application->SetTitle({});
}

TEST(HandlersDefaultTest, AnOnExceptionThatFailsFallsBackToTheErrorBox)
{
    DialogScript dialogs;
    // This second exception is thrown while the first is being reported; the box must show the
    // first one's message, and neither may leave RunGuarded.
    Application->OnException = [](TObject *, const Exception &) {
        throw std::runtime_error("the error window itself failed");
    };
    dialogs.expectMessage("Falha original").withType(mtError);
    EXPECT_NO_THROW(erp::ui::RunGuarded(nullptr, [] { throw Exception("Falha original"); }));
    Application->OnException = nullptr;
}

}  // namespace
