#pragma once
// Helpers of screen tests: a scripted dialog service and a driver for forms, on the offscreen
// platform. Derive the test fixture from UiTest:
//
//   class PedidoTest : public erp::test::UiTest {};
//
//   TEST_F(PedidoTest, SavingWithoutClientIsRefused)
//   {
//       auto *f = showForm<TF_Pedido>();
//       dialogs.expectMessage("Informe o cliente", mrOk).withType(mtWarning);
//       click("B_Grava");
//       EXPECT_EQ(focusedName(), "DBEdit4");
//   }
//
//   // A modal chain: the driver runs while the form is showing modally; it ends the form
//   // (a button with a modal result, Close, Esc ...). Dialogs inside are scripted the same way.
//   dialogs.expectModal<TF_Item>([&](TF_Item &item) {
//       type("DBEdit1", "123");
//       dialogs.expectMessage("Confirma", mrYes);
//       click("B_Grava");
//   });
//
// Dialogs are answered in the order scripted. A dialog with no scripted answer left, or another
// than the next one scripted, fails the test with what it showed (and is answered as Esc would);
// answers left over at the end of the test fail it too.
//
// The actions (click, type, key, focus) act as the user does: the focus moves with its exits,
// keys go through the form's key handling, and after each action a modal form whose
// ModalResult was set is asked to close (TForm::ProcessModalResult), as the modal loop would.
// Without a root they act on the current form: the innermost modal form, else the active one.
#include "DialogService.h"
#include "Forms.h"
#include "UiTypes.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <typeinfo>

namespace erp::test {

using erp::ui::DialogKind;
using erp::ui::MessageSource;

// One thing the program showed through the dialog service, with the script's answer.
struct ShownDialog {
    DialogKind kind = DialogKind::Message;
    MessageSource source = MessageSource::MessageDlg;
    TMsgDlgType type = mtCustom;
    QString caption;
    // Message text, input prompt, file-dialog title, or the modal form's class name.
    QString text;
    QList<TModalResult> buttons;
    QStringList buttonTexts;
    TModalResult answer = mrNone;
    QString value;  // typed text, chosen file or folder
    // "message box "Erro": "O cliente ..." [OK]"
    QString Describe() const;
};

// The answer scripted for one dialog, and optional checks of what it shows.
class Expectation {
public:
    // Checks, made when the dialog shows (a mismatch fails the test).
    Expectation &withType(TMsgDlgType type);
    Expectation &withCaption(const QString &caption);
    Expectation &withButtons(const QList<TModalResult> &buttons);
    Expectation &withDefault(TModalResult button);
    // Runs `check` while the dialog is showing, before it is answered (to look at the screen
    // as the user sees it then).
    Expectation &whenShown(std::function<void()> check);

private:
    friend class DialogScript;
    DialogKind kind = DialogKind::Message;
    QString contains;  // text (prompt, title) must contain it; empty: anything
    TModalResult answer = mrNone;
    bool accept = true;
    QStringList files;
    QString value;
    std::optional<TMsgDlgType> type;
    std::optional<QString> caption;
    std::optional<QList<TModalResult>> buttons;
    std::optional<TModalResult> defaultButton;
    // Modal forms.
    QString formClass;
    std::function<bool(TForm &)> isForm;
    std::function<void(TForm &)> driver;
    // Print dialog.
    int copies = 1;
    std::function<void()> onShown;
};

class DialogScript : public erp::ui::DialogService {
public:
    // Installs itself as the dialog service; the destructor puts the previous one back.
    DialogScript();
    ~DialogScript() override;
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // A message box whose text contains `text` ("\r" counts as "\n"); answered with `answer`,
    // which must be one of its buttons.
    Expectation &expectMessage(const QString &text, TModalResult answer = mrOk);
    // An input box whose prompt contains `prompt`: confirmed with `value`, or cancelled.
    Expectation &expectInput(const QString &prompt, const QString &value);
    Expectation &expectInputCancel(const QString &prompt = {});
    // An open or save dialog (any file kind) choosing `path` (or several), or cancelled.
    Expectation &expectFileDialog(const QString &path);
    Expectation &expectFileDialog(const QStringList &paths);
    Expectation &expectFileDialogCancel();
    // A folder dialog (SelectDirectory) choosing `path`, or cancelled.
    Expectation &expectFolder(const QString &path);
    Expectation &expectFolderCancel();
    // The print dialog, confirmed (with a number of copies) or cancelled.
    Expectation &expectPrintDialog(bool accept = true, int copies = 1);
    // The print dialog confirmed with "Print to File (PDF)" into `path`.
    Expectation &expectPrintToFile(const QString &path);

    // A modal form of class F: `driver` runs with the form showing modally and must end it.
    template <class F>
    Expectation &expectModal(std::function<void(F &)> driver)
    {
        Expectation &e = addModal(typeName<F>(), [](TForm &f) { return dynamic_cast<F *>(&f); });
        e.driver = [driver](TForm &f) { driver(static_cast<F &>(f)); };
        return e;
    }
    template <class F, class Driver>
        requires std::invocable<Driver, F &>
    Expectation &expectModal(Driver driver)
    {
        return expectModal<F>(std::function<void(F &)>(std::move(driver)));
    }
    // A modal form of class F that shows (OnShow, OnActivate) and closes with `result`.
    template <class F>
    Expectation &expectModal(TModalResult result)
    {
        Expectation &e = addModal(typeName<F>(), [](TForm &f) { return dynamic_cast<F *>(&f); });
        e.answer = result;
        return e;
    }

    // Everything shown so far, in order.
    const QList<ShownDialog> &shown() const { return m_shown; }
    // The texts of the message boxes shown so far.
    QStringList messages() const;
    // The last thing shown (a default ShownDialog when none).
    ShownDialog last() const;
    int pending() const { return int(m_expected.size()); }
    // Fails the test for each answer not used, and forgets them.
    void verify();
    // Forgets the answers not used without failing: for a step whose message only shows when the
    // step gets through, tried where it may fail.
    void forgetPending() { m_expected.clear(); }
    void clearShown() { m_shown.clear(); }
    // While set, a message box or modal form that the next answer is not for is shown for real
    // (Qt's dialogs), not a failure: a road through the host's window answers the libraries'
    // own windows as a clerk would (PercursoHost.h), the program and the libraries sharing this
    // one dialog service. Answers still waiting are given as usual.
    void setPassThrough(bool on) { m_passThrough = on; }
    bool passThrough() const { return m_passThrough; }

    // --- DialogService ---
    TModalResult Message(const erp::ui::MessageRequest &request) override;
    bool Input(erp::ui::InputRequest &request) override;
    bool File(erp::ui::FileRequest &request) override;
    bool Print(erp::ui::PrintRequest &request) override;
    TModalResult ShowModal(TForm &form) override;
    void Activate(QWidget *window) override;

private:
    template <class F>
    static QString typeName()
    {
        return demangle(typeid(F).name());
    }
    static QString demangle(const char *name);
    Expectation &add(DialogKind kind, const QString &contains);
    Expectation &addModal(const QString &formClass, std::function<bool(TForm &)> isForm);
    // The next answer when it is for `shown`; otherwise fails the test and returns nullptr.
    std::unique_ptr<Expectation> take(const ShownDialog &shown, bool (*matches)(const Expectation &, const ShownDialog &));

    erp::ui::DialogService *m_previous;
    bool m_passThrough = false;
    std::deque<std::unique_ptr<Expectation>> m_expected;
    QList<ShownDialog> m_shown;
};

// ---- driving forms -----------------------------------------------------------------------------

// The form the actions act on by default: the innermost modal form, else the active form.
TForm *currentForm();
// The widget named `name` inside `root` (the current form when null); fails the test and
// returns nullptr when there is none.
QWidget *findWidget(const QString &name, QWidget *root = nullptr);
template <class T>
T *find(const QString &name, QWidget *root = nullptr)
{
    QWidget *w = findWidget(name, root);
    T *t = dynamic_cast<T *>(w);
    if (w && !t)
        ADD_FAILURE() << name.toStdString() << " is not of the type asked for";
    return t;
}

// Shows `form` (modeless) and makes it the active window.
void showAndActivate(TForm *form);
// Clicks the control as the user does (a disabled button does nothing).
void click(const QString &name, QWidget *root = nullptr);
void doubleClick(const QString &name, QWidget *root = nullptr);
// Moves the focus to the control as the user does; false when the active control's exit
// refused (the focus stayed).
bool focus(const QString &name, QWidget *root = nullptr);
// Focuses the control and types `text` into it (fails the test when the focus cannot move).
void type(const QString &name, const QString &text, QWidget *root = nullptr);
// Selects all text of the focused control and types `text` over it.
void retype(const QString &name, const QString &text, QWidget *root = nullptr);
// A key pressed in the focused control of the current form.
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeText(const QString &text);  // keys typed in the focused control
inline void pressEnter() { key(Qt::Key_Return); }
inline void pressEsc() { key(Qt::Key_Escape); }
inline void pressTab() { key(Qt::Key_Tab); }
// The control that has the focus in the current form (its object name; "" when none).
QWidget *focused();
QString focusedName();
// Lets queued work run (Release, deferred calls).
void processEvents();

// Fixture: a fresh dialog script per test; after the test, unused answers fail it, and the
// forms still alive are freed.
class UiTest : public ::testing::Test {
protected:
    DialogScript dialogs;

    // Creates a form (owner: the application), shows it and activates it.
    template <class F, class... Args>
    F *showForm(Args &&...args)
    {
        F *f = CreateForm<F>(Application, std::forward<Args>(args)...);
        showAndActivate(f);
        return f;
    }

    void TearDown() override;
};

}  // namespace erp::test

// "mrYes", "mrCancel", ... for messages.
QString ModalResultName(TModalResult result);

// Texts print as text in gtest messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << '}';
}
