#include "UiTesting.h"

#include "Dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QWidget>

#include <cxxabi.h>
#include <cstdlib>

QString ModalResultName(TModalResult result)
{
    switch (result) {
    case mrNone: return QStringLiteral("mrNone");
    case mrOk: return QStringLiteral("mrOk");
    case mrCancel: return QStringLiteral("mrCancel");
    case mrAbort: return QStringLiteral("mrAbort");
    case mrRetry: return QStringLiteral("mrRetry");
    case mrIgnore: return QStringLiteral("mrIgnore");
    case mrYes: return QStringLiteral("mrYes");
    case mrNo: return QStringLiteral("mrNo");
    case mrClose: return QStringLiteral("mrClose");
    case mrHelp: return QStringLiteral("mrHelp");
    case mrAll: return QStringLiteral("mrAll");
    case mrNoToAll: return QStringLiteral("mrNoToAll");
    case mrYesToAll: return QStringLiteral("mrYesToAll");
    default: return QString::number(result);
    }
}

namespace erp::test {

using namespace erp::ui;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

QString typeNameOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("mtWarning");
    case mtError: return QStringLiteral("mtError");
    case mtInformation: return QStringLiteral("mtInformation");
    case mtConfirmation: return QStringLiteral("mtConfirmation");
    case mtCustom: return QStringLiteral("mtCustom");
    }
    return {};
}

QString resultsText(const QList<TModalResult> &results)
{
    QStringList names;
    for (TModalResult r : results)
        names << ModalResultName(r);
    return names.join(QLatin1Char('/'));
}

QString describeExpectation(const Expectation &e, DialogKind kind, const QString &contains,
                            const QString &formClass)
{
    Q_UNUSED(e);
    if (kind == DialogKind::Modal)
        return QStringLiteral("modal form %1").arg(formClass);
    QString what = kind == DialogKind::OpenFile ? QStringLiteral("file dialog") : DialogKindName(kind);
    return contains.isEmpty() ? what : QStringLiteral("%1 containing \"%2\"").arg(what, contains);
}

bool isFileKind(DialogKind k) { return k == DialogKind::OpenFile || k == DialogKind::SaveFile; }

}  // namespace

QString ShownDialog::Describe() const
{
    switch (kind) {
    case DialogKind::Message:
        return QStringLiteral("message box \"%1\" (%2): \"%3\" [%4]")
            .arg(caption, typeNameOf(type), text, buttonTexts.join(QLatin1Char('|')));
    case DialogKind::Modal:
        return QStringLiteral("modal form %1 \"%2\"").arg(text, caption);
    case DialogKind::Input:
        return QStringLiteral("input box \"%1\": \"%2\"").arg(caption, text);
    default:
        return QStringLiteral("%1 \"%2\"").arg(DialogKindName(kind), text);
    }
}

// ---- Expectation -------------------------------------------------------------------------------

Expectation &Expectation::withType(TMsgDlgType t)
{
    type = t;
    return *this;
}

Expectation &Expectation::withCaption(const QString &c)
{
    caption = c;
    return *this;
}

Expectation &Expectation::withButtons(const QList<TModalResult> &b)
{
    buttons = b;
    return *this;
}

Expectation &Expectation::withDefault(TModalResult b)
{
    defaultButton = b;
    return *this;
}

Expectation &Expectation::whenShown(std::function<void()> check)
{
    onShown = std::move(check);
    return *this;
}

// ---- DialogScript ------------------------------------------------------------------------------

DialogScript::DialogScript() : m_previous(SetDialogService(this)) {}

DialogScript::~DialogScript()
{
    verify();
    SetDialogService(m_previous);
}

QString DialogScript::demangle(const char *name)
{
    int status = 0;
    char *d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString result = QString::fromLatin1(status == 0 && d ? d : name);
    std::free(d);
    result.remove(QStringLiteral("(anonymous namespace)::"));
    return result;
}

Expectation &DialogScript::add(DialogKind kind, const QString &contains)
{
    auto e = std::make_unique<Expectation>();
    e->kind = kind;
    e->contains = MessageText(contains);
    m_expected.push_back(std::move(e));
    return *m_expected.back();
}

Expectation &DialogScript::addModal(const QString &formClass, std::function<bool(TForm &)> isForm)
{
    Expectation &e = add(DialogKind::Modal, {});
    e.formClass = formClass;
    e.isForm = std::move(isForm);
    return e;
}

Expectation &DialogScript::expectMessage(const QString &text, TModalResult answer)
{
    Expectation &e = add(DialogKind::Message, text);
    e.answer = answer;
    return e;
}

Expectation &DialogScript::expectInput(const QString &prompt, const QString &value)
{
    Expectation &e = add(DialogKind::Input, prompt);
    e.value = value;
    return e;
}

Expectation &DialogScript::expectInputCancel(const QString &prompt)
{
    Expectation &e = add(DialogKind::Input, prompt);
    e.accept = false;
    return e;
}

Expectation &DialogScript::expectFileDialog(const QString &path)
{
    return expectFileDialog(QStringList{path});
}

Expectation &DialogScript::expectFileDialog(const QStringList &paths)
{
    Expectation &e = add(DialogKind::OpenFile, {});
    e.files = paths;
    return e;
}

Expectation &DialogScript::expectFileDialogCancel()
{
    Expectation &e = add(DialogKind::OpenFile, {});
    e.accept = false;
    return e;
}

Expectation &DialogScript::expectFolder(const QString &path)
{
    Expectation &e = add(DialogKind::SelectFolder, {});
    e.files = {path};
    return e;
}

Expectation &DialogScript::expectFolderCancel()
{
    Expectation &e = add(DialogKind::SelectFolder, {});
    e.accept = false;
    return e;
}

Expectation &DialogScript::expectPrintDialog(bool accept, int copies)
{
    Expectation &e = add(DialogKind::Print, {});
    e.accept = accept;
    e.copies = copies;
    return e;
}

Expectation &DialogScript::expectPrintToFile(const QString &path)
{
    Expectation &e = add(DialogKind::Print, {});
    e.value = path;
    return e;
}

QStringList DialogScript::messages() const
{
    QStringList texts;
    for (const ShownDialog &s : m_shown)
        if (s.kind == DialogKind::Message)
            texts << s.text;
    return texts;
}

ShownDialog DialogScript::last() const { return m_shown.isEmpty() ? ShownDialog() : m_shown.last(); }

void DialogScript::verify()
{
    for (const auto &e : m_expected)
        ADD_FAILURE() << "scripted answer not used: the program never showed the "
                      << str(describeExpectation(*e, e->kind, e->contains, e->formClass));
    m_expected.clear();
}

std::unique_ptr<Expectation> DialogScript::take(const ShownDialog &shown,
                                                bool (*matches)(const Expectation &, const ShownDialog &))
{
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected " << str(shown.Describe());
        return nullptr;
    }
    const Expectation &next = *m_expected.front();
    if (!matches(next, shown)) {
        ADD_FAILURE() << "expected the "
                      << str(describeExpectation(next, next.kind, next.contains, next.formClass))
                      << ", but the program showed the " << str(shown.Describe());
        return nullptr;
    }
    std::unique_ptr<Expectation> e = std::move(m_expected.front());
    m_expected.pop_front();
    if (e->onShown)
        e->onShown();
    return e;
}

TModalResult DialogScript::Message(const MessageRequest &r)
{
    ShownDialog s;
    s.kind = DialogKind::Message;
    s.source = r.source;
    s.type = r.type;
    s.caption = r.caption;
    s.text = r.text;
    s.buttons = r.buttons;
    s.buttonTexts = r.buttonTexts;
    s.answer = r.buttons.contains(r.escapeResult) || r.buttons.isEmpty() ? r.escapeResult
                                                                          : r.buttons.last();
    const auto paraEsta = [](const Expectation &e, const ShownDialog &s) {
        return e.kind == DialogKind::Message && s.text.contains(e.contains);
    };
    if (m_passThrough && (m_expected.empty() || !paraEsta(*m_expected.front(), s))) {
        s.answer = erp::ui::QtDialogs().Message(r);
        m_shown.append(s);
        return s.answer;
    }
    auto e = take(s, paraEsta);
    if (e) {
        if (e->type && *e->type != r.type)
            ADD_FAILURE() << str(s.Describe()) << ": expected type " << str(typeNameOf(*e->type));
        if (e->caption && *e->caption != r.caption)
            ADD_FAILURE() << str(s.Describe()) << ": expected caption \"" << str(*e->caption) << "\"";
        if (e->buttons && *e->buttons != r.buttons)
            ADD_FAILURE() << str(s.Describe()) << ": expected buttons " << str(resultsText(*e->buttons))
                          << ", shown " << str(resultsText(r.buttons));
        if (e->defaultButton && *e->defaultButton != r.defaultButton)
            ADD_FAILURE() << str(s.Describe()) << ": expected default button "
                          << str(ModalResultName(*e->defaultButton)) << ", shown "
                          << str(ModalResultName(r.defaultButton));
        if (r.buttons.contains(e->answer))
            s.answer = e->answer;
        else
            ADD_FAILURE() << str(s.Describe()) << ": the scripted answer "
                          << str(ModalResultName(e->answer)) << " is not one of its buttons ("
                          << str(resultsText(r.buttons)) << ")";
    }
    m_shown.append(s);
    return s.answer;
}

bool DialogScript::Input(InputRequest &r)
{
    ShownDialog s;
    s.kind = DialogKind::Input;
    s.caption = r.caption;
    s.text = r.prompt;
    s.value = r.value;
    s.answer = mrCancel;
    auto e = take(s, [](const Expectation &e, const ShownDialog &s) {
        return e.kind == DialogKind::Input &&
               (s.text.contains(e.contains) || s.caption.contains(e.contains));
    });
    if (e && e->caption && *e->caption != r.caption)
        ADD_FAILURE() << str(s.Describe()) << ": expected caption \"" << str(*e->caption) << "\"";
    const bool accepted = e && e->accept;
    if (accepted) {
        r.value = e->value;
        s.value = e->value;
        s.answer = mrOk;
    }
    m_shown.append(s);
    return accepted;
}

bool DialogScript::File(FileRequest &r)
{
    ShownDialog s;
    s.kind = r.kind;
    s.text = r.title;
    s.caption = r.title;
    s.answer = mrCancel;
    auto e = take(s, [](const Expectation &e, const ShownDialog &s) {
        if (e.kind == DialogKind::OpenFile)
            return isFileKind(s.kind);
        return e.kind == s.kind;
    });
    const bool accepted = e && e->accept && !e->files.isEmpty();
    if (accepted) {
        r.files = e->files;
        if (r.files.size() > 1 && !r.multiSelect) {
            ADD_FAILURE() << str(s.Describe()) << ": several files scripted for a single choice";
            r.files = r.files.mid(0, 1);
        }
        r.fileName = r.files.first();
        s.value = r.files.join(QLatin1Char(';'));
        s.answer = mrOk;
    }
    m_shown.append(s);
    return accepted;
}

bool DialogScript::Print(PrintRequest &r)
{
    ShownDialog s;
    s.kind = DialogKind::Print;
    s.answer = mrCancel;
    auto e = take(s, [](const Expectation &e, const ShownDialog &) {
        return e.kind == DialogKind::Print;
    });
    const bool accepted = e && e->accept;
    if (accepted) {
        r.copies = e->copies;
        if (r.printer)
            r.printer->setCopyCount(e->copies);
        if (!e->value.isEmpty()) {
            // "Print to File (PDF)": the dialog's printer writes a PDF, and names no printer.
            r.outputFileName = e->value;
            r.printerName.clear();
            if (r.printer) {
                r.printer->setOutputFormat(QPrinter::PdfFormat);
                r.printer->setOutputFileName(e->value);
            }
            s.value = e->value;
        } else if (r.printerName.isEmpty()) {
            r.printerName = QStringLiteral("test-printer");
        }
        s.answer = mrOk;
    }
    m_shown.append(s);
    return accepted;
}

TModalResult DialogScript::ShowModal(TForm &form)
{
    ShownDialog s;
    s.kind = DialogKind::Modal;
    s.caption = form.Caption();
    s.text = demangle(typeid(form).name());
    s.answer = mrCancel;
    const qsizetype index = m_shown.size();
    m_shown.append(s);
    if (m_passThrough && (m_expected.empty() || m_expected.front()->kind != DialogKind::Modal ||
                          !m_expected.front()->isForm(form))) {
        const TModalResult r = erp::ui::QtDialogs().ShowModal(form);
        m_shown[index].answer = r;
        return r;
    }

    std::unique_ptr<Expectation> e;
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected " << str(s.Describe());
    } else if (m_expected.front()->kind != DialogKind::Modal || !m_expected.front()->isForm(form)) {
        const Expectation &next = *m_expected.front();
        ADD_FAILURE() << "expected the "
                      << str(describeExpectation(next, next.kind, next.contains, next.formClass))
                      << ", but the program showed the " << str(s.Describe());
    } else {
        e = std::move(m_expected.front());
        m_expected.pop_front();
    }
    if (!e)
        return mrCancel;

    form.BeginModal();
    QPointer<TForm> alive(&form);
    if (e->onShown)
        e->onShown();
    if (e->driver) {
        try {
            e->driver(form);
        } catch (const std::exception &ex) {
            ADD_FAILURE() << "the driver of " << str(s.Describe()) << " raised: " << ex.what();
        } catch (...) {
            ADD_FAILURE() << "the driver of " << str(s.Describe()) << " raised";
        }
    } else {
        form.SetModalResult(e->answer);
    }
    if (!alive) {
        ADD_FAILURE() << str(s.Describe()) << " was freed while showing modally";
        return mrCancel;
    }
    if (!form.ModalCloseRequested()) {
        ADD_FAILURE() << str(s.Describe()) << " is still open after its driver ran";
        form.SetModalResult(mrCancel);
    }
    const TModalResult result = form.EndModal();
    m_shown[index].answer = result;
    return result;
}

void DialogScript::Activate(QWidget *window)
{
    if (window)
        QApplication::setActiveWindow(window);
}

// ---- driving forms -----------------------------------------------------------------------------

namespace {

QWidget *findIn(QWidget *root, const QString &name)
{
    for (QObject *o : root->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        if (w->objectName() == name)
            return w;
    }
    for (QObject *o : root->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        if (QWidget *found = findIn(w, name))
            return found;
    }
    return nullptr;
}

void afterAction() { TForm::ProcessModalResult(); }

QWidget *rootOrCurrent(QWidget *root)
{
    if (root)
        return root;
    TForm *f = currentForm();
    if (!f)
        ADD_FAILURE() << "no form is showing";
    return f;
}

void ensureActive(QWidget *w)
{
    QWidget *window = w->window();
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}

}  // namespace

TForm *currentForm()
{
    const QList<TForm *> modal = TForm::ModalForms();
    if (!modal.isEmpty())
        return modal.last();
    return qobject_cast<TForm *>(QApplication::activeWindow());
}

QWidget *findWidget(const QString &name, QWidget *root)
{
    root = rootOrCurrent(root);
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    QWidget *w = findIn(root, name);
    if (!w)
        ADD_FAILURE() << "no control named " << str(name) << " in " << str(root->objectName());
    return w;
}

void showAndActivate(TForm *form)
{
    form->Show();
    QApplication::setActiveWindow(form);
}

void click(const QString &name, QWidget *root)
{
    QWidget *w = findWidget(name, root);
    if (!w)
        return;
    if (!w->isVisible()) {
        ADD_FAILURE() << "cannot click " << str(name) << ": it is not visible";
        return;
    }
    ensureActive(w);
    QPoint at = w->rect().center();
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        at.setX(qMin(8, w->width() / 2));  // on the indicator: the rest of the row is no button
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    afterAction();
}

void doubleClick(const QString &name, QWidget *root)
{
    QWidget *w = findWidget(name, root);
    if (!w)
        return;
    ensureActive(w);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    afterAction();
}

bool focus(const QString &name, QWidget *root)
{
    QWidget *w = findWidget(name, root);
    if (!w)
        return false;
    if (!w->isVisible() || !w->isEnabled()) {
        ADD_FAILURE() << "cannot focus " << str(name) << ": it is "
                      << (w->isVisible() ? "disabled" : "not visible");
        return false;
    }
    ensureActive(w);
    FocusTarget(w)->setFocus(Qt::TabFocusReason);
    afterAction();
    TForm *form = ParentFormOf(w);
    TControlBase *c = ControlOf(w);
    QWidget *control = c ? c->Widget() : w;
    return form ? form->ActiveControl() == control : QApplication::focusWidget() == FocusTarget(w);
}

void type(const QString &name, const QString &text, QWidget *root)
{
    if (!focus(name, root)) {
        QWidget *f = focused();
        ADD_FAILURE() << "cannot type into " << str(name) << ": the focus stayed in "
                      << (f ? str(f->objectName()) : std::string("nothing"));
        return;
    }
    typeText(text);
}

void retype(const QString &name, const QString &text, QWidget *root)
{
    if (!focus(name, root))
        return;
    if (auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        le->selectAll();
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeText(text);
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = currentForm();
    if (!target) {
        ADD_FAILURE() << "no form to press a key in";
        return;
    }
    QTest::keyClick(target, k, modifiers);
    afterAction();
}

void typeText(const QString &text)
{
    for (QChar c : text) {
        QWidget *target = QApplication::focusWidget();
        if (!target) {
            ADD_FAILURE() << "no control has the focus to type into";
            return;
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            Qt::Key code = Qt::Key_unknown;
            if (c.unicode() < 128 && c.unicode() >= 32)
                code = Qt::Key(c.toUpper().unicode());  // Qt's codes of ASCII keys are ASCII
            QTest::sendKeyEvent(QTest::Click, target, code, QString(c), Qt::NoModifier);
        }
        afterAction();
    }
}

QWidget *focused()
{
    TForm *f = currentForm();
    if (f)
        return f->ActiveControl();
    return QApplication::focusWidget();
}

QString focusedName()
{
    QWidget *w = focused();
    return w ? w->objectName() : QString();
}

void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    afterAction();
}

void UiTest::TearDown()
{
    dialogs.verify();
    QList<QPointer<TForm>> forms;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TForm *>(w))
            forms << f;
    for (const QPointer<TForm> &f : forms)
        if (f && !f->Modal())
            f->Free();
    Application->DestroyComponents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace erp::test
