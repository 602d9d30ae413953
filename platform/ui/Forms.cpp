#include "Forms.h"
#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "DialogService.h"
#include "Dialogs.h"
#include "EventHub_p.h"
#include "Handlers.h"
#include "OrdemTab_p.h"
#include "ErroBanco.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QPointer>

namespace {

// Child of a form's owner that frees the form when the owner goes. Created before the form is
// parented, so that a widget owner frees the form (with OnDestroy) before Qt deletes the
// form as a child widget.
class FormOwnerLink : public QObject {
public:
    FormOwnerLink(QObject *owner, TForm *form) : QObject(owner), m_form(form) {}
    ~FormOwnerLink() override
    {
        if (m_form)
            m_form->Free();
    }
    TForm *form() const { return m_form; }

private:
    QPointer<TForm> m_form;
};

QList<QPointer<TForm>> &modalStack()
{
    static QList<QPointer<TForm>> stack;
    return stack;
}

// The widget that stands for the control holding `widget` (the widget itself when it belongs to
// no control; nullptr for the form).
QWidget *controlWidget(QWidget *widget, TForm *form)
{
    if (!widget || widget == form)
        return nullptr;
    if (TControlBase *c = ControlOf(widget))
        return c->Widget();
    return widget;
}

// An exit runs only for a control that could keep the focus.
bool exitApplies(QWidget *control, TForm *form)
{
    return control && control != form && control->window() == form && control->isVisible() &&
           control->isEnabled();
}

// Marks the control whose exit is running, for as long as it runs.
class SaidaEmCurso {
public:
    SaidaEmCurso(QPointer<QWidget> &emCurso, QWidget *control) : m_emCurso(emCurso), m_anterior(emCurso)
    {
        emCurso = control;
    }
    ~SaidaEmCurso() { m_emCurso = m_anterior; }

private:
    QPointer<QWidget> &m_emCurso;
    QPointer<QWidget> m_anterior;
};

void runExit(QWidget *control)
{
    if (TControlBase *c = AsControl(control))
        c->DoExit();
}

}  // namespace

// A box entered by the keyboard, the program or a click has its text selected, so that what the
// clerk types replaces a proposed or refused value instead of being appended to it. It runs once
// the box's enter has run: a data-aware box changes its text to the field's edit text there,
// which would drop a selection made before. A click selects once its press placed the cursor
// (the event hub, on the release). Qt's line edits select on Tab focus only.
void erp::ui::detail::SelecionaTexto(QWidget *control)
{
    if (!control)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(erp::ui::FocusTarget(control)))
        if (!edit->isReadOnly())
            edit->selectAll();
}

namespace {

void selecionaTexto(QWidget *control) { erp::ui::detail::SelecionaTexto(control); }

// The control of `form` an exit gave the focus to by Qt's own call (the focus widget changed while
// it ran, to a control of the form's window); nullptr when it did not move the focus.
QWidget *movidoPelaSaida(const QPointer<QWidget> &focoAntes, TForm *form)
{
    QWidget *agora = QApplication::focusWidget();
    if (!agora || agora == focoAntes.data() || agora->window() != form)
        return nullptr;
    return controlWidget(agora, form);
}

// A box entered while its window is not the active one yet (the first box of a window being
// shown): its text is selected when the focus reaches it.
QPointer<QWidget> g_selecionaAoChegar;

// The box just entered, unless its enter moved the focus on.
void selecionaEntrado(QWidget *control)
{
    if (!control)
        return;
    if (QApplication::focusWidget() == erp::ui::FocusTarget(control)) {
        g_selecionaAoChegar = nullptr;
        selecionaTexto(control);
    } else if (!erp::ui::FocusTarget(control)->window()->isActiveWindow()) {
        g_selecionaAoChegar = control;
    }
}

// A refused box selects its text again once the focus is back in it: the window that said why
// may give the focus back only after the refusal is over.
void selecionaRecusado(QWidget *control)
{
    selecionaTexto(control);
    QPointer<QWidget> recusado(control);
    QTimer::singleShot(0, control, [recusado] {
        if (recusado && QApplication::focusWidget() == erp::ui::FocusTarget(recusado))
            selecionaTexto(recusado);
    });
}

void runEnter(QWidget *control)
{
    if (TControlBase *c = AsControl(control))
        erp::ui::RunGuarded(control, [c] { c->DoEnter(); });
}

}  // namespace

// ---- TForm --------------------------------------------------------------------------------------

TForm::TForm(QObject *AOwner) : QWidget(nullptr)
{
    erp::ui::detail::EventHub::Install();
    m_owner = AOwner;
    if (AOwner) {
        new FormOwnerLink(AOwner, this);
        if (auto *ownerWidget = qobject_cast<QWidget *>(AOwner))
            setParent(ownerWidget, Qt::Window);
    }
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
}

TForm::~TForm()
{
    modalStack().removeAll(this);
    if (m_modalLoop)
        m_modalLoop->quit();
}

QObject *TForm::Owner() const { return m_owner.data(); }

QString TForm::Caption() const { return windowTitle(); }

void TForm::SetCaption(const QString &caption) { setWindowTitle(caption); }

void TForm::SetColor(TColor color)
{
    m_color = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::DoCreate()
{
    if (m_created)
        return;
    m_created = true;
    if (OnCreate)
        OnCreate(this);
}

namespace {
void AlargaRolavel(QWidget *janela);
void NaTela(QWidget *janela, bool jaMostrada);
}

void TForm::Show()
{
    if (!m_created) {
        qWarning("TForm %s shown before its OnCreate ran: create forms with CreateForm<>()",
                 qPrintable(objectName()));
        DoCreate();
    }
    if (isVisible()) {
        erp::ui::Dialogs().Activate(this);
        return;
    }
    const bool jaMostrada = m_placed;
    if (!m_placed) {
        m_placed = true;
        Place();
    }
    NaTela(this, jaMostrada);
    m_inShow = true;
    show();
    m_inShow = false;
    if (OnShow)
        RunOnShow();
    AlargaRolavel(this);
    if (!m_activeControl && !focusWidget())
        erp::ui::RunGuarded(this, [this] { SelectFirst(); });
    erp::ui::Dialogs().Activate(this);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style;
    SetBorderIcons(m_borderIcons);
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    m_borderIcons = icons;
    Qt::WindowFlags flags = windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    const bool sizeable = m_borderStyle == bsSizeable || m_borderStyle == bsSizeToolWin;
    if (icons.contains(biSystemMenu))
        flags |= Qt::WindowSystemMenuHint;
    if (icons.contains(biMinimize) && m_borderStyle != bsDialog)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons.contains(biMaximize) && sizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (icons.contains(biHelp))
        flags |= Qt::WindowContextHelpButtonHint;
    if (m_borderStyle == bsNone)
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
}

namespace {

// The smallest screen the windows are made for (1366x768) less a usual frame, or the real
// screen when it is smaller.
QSize AreaUtil(const QWidget *w)
{
    QSize area(1366 - 16, 768 - 39);
    if (const QScreen *s = w->screen()) {
        const QSize real = s->availableGeometry().size() - QSize(16, 39);
        if (real.width() > 200 && real.height() > 200)
            area = area.boundedTo(real);
    }
    return area;
}

// The contents of a window that scrolls, when they change (a panel shown by what the clerk typed):
// the window widens again to what they need, once they are laid out.
class AcompanhaConteudo : public QObject {
public:
    explicit AcompanhaConteudo(QWidget *janela) : QObject(janela), m_janela(janela) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest && !m_pendente) {
            m_pendente = true;
            QTimer::singleShot(0, this, [this] {
                m_pendente = false;
                if (m_janela && m_janela->isVisible())
                    AlargaRolavel(m_janela);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_janela;
    bool m_pendente = false;
};

// A window whose contents need more room than the screen has keeps its tool bar (the first
// item of its layout) and shows the rest in a scroll area, so that it fits.
void CabeNaTela(QWidget *janela)
{
    auto *layout = qobject_cast<QBoxLayout *>(janela->layout());
    const QSize area = AreaUtil(janela);
    if (!layout || layout->count() < 2 || janela->findChild<QScrollArea *>(QStringLiteral("TelaRolavel"), Qt::FindDirectChildrenOnly))
        return;
    const QSize precisa = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if (precisa.width() <= area.width() && precisa.height() <= area.height())
        return;
    // The fields keep the tab order they had: moving a nested layout hands its widgets to the
    // scroll area in the layout's order, where a row rebuilt beside its lookup button comes last.
    const QList<QWidget *> ordem = erp::ui::detail::OrdemDosFilhos(janela);
    auto *conteudo = new QWidget;
    auto *novo = new QVBoxLayout(conteudo);
    novo->setContentsMargins(0, 0, 0, 0);
    novo->setSpacing(layout->spacing());
    // Everything after the tool bar moves into the scroll area, with its stretch; a nested layout
    // moves as a layout, so that its widgets move with it into the scroll area.
    while (layout->count() > 1) {
        const int fator = layout->stretch(1);
        QLayoutItem *item = layout->takeAt(1);
        if (QWidget *w = item->widget()) {
            novo->addWidget(w, fator);
            delete item;
        } else if (QLayout *l = item->layout()) {
            l->setParent(nullptr);
            novo->addLayout(l, fator);
        } else {
            novo->addItem(item);
        }
    }
    erp::ui::detail::FixaOrdemDosFilhos(conteudo, ordem);
    conteudo->installEventFilter(new AcompanhaConteudo(janela));
    auto *rolavel = new QScrollArea(janela);
    rolavel->setObjectName(QStringLiteral("TelaRolavel"));
    rolavel->setWidgetResizable(true);
    rolavel->setFrameShape(QFrame::NoFrame);
    rolavel->setWidget(conteudo);
    layout->addWidget(rolavel, 1);
    janela->setMinimumSize(0, 0);
    janela->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // As wide as the contents need at least (their minimum may exceed what they hint) with room
    // for the vertical scroll bar, so that only what the screen cannot hold scrolls, and down.
    const QSize conteudoPrecisa = conteudo->sizeHint().expandedTo(conteudo->minimumSizeHint());
    const int barra = rolavel->verticalScrollBar()->sizeHint().width();
    const QSize tamanho =
        janela->size().expandedTo(conteudoPrecisa + QSize(24 + barra, layout->itemAt(0)->sizeHint().height() + 24));
    janela->resize(tamanho.boundedTo(area));
}

// After its OnShow (which may show tabs and fields it had hidden), a window that scrolls widens
// to what its contents need, as far as the screen has room: only what the screen cannot hold
// scrolls sideways.
void AlargaRolavel(QWidget *janela)
{
    auto *rolavel = janela->findChild<QScrollArea *>(QStringLiteral("TelaRolavel"), Qt::FindDirectChildrenOnly);
    if (!rolavel || !rolavel->widget())
        return;
    // The contents take the viewport's size again (they kept the size they had before the
    // window was laid out and styled).
    rolavel->setWidgetResizable(true);
    const int falta = rolavel->widget()->minimumSizeHint().width() - rolavel->viewport()->width();
    const int largura = std::min(janela->width() + std::max(falta, 0), AreaUtil(janela).width());
    if (largura <= janela->width())
        return;
    if (janela->minimumWidth() == janela->maximumWidth())
        janela->setFixedWidth(largura);
    else
        janela->resize(largura, janela->height());
}

// A window shown again keeps to the screen: one reused at another size (a lookup opened over
// another query, taller than the last) moves up or left as far as it must to show whole, its
// frame included. A window shown for the first time and never moved is left where the system
// puts it.
void NaTela(QWidget *janela, bool jaMostrada)
{
    const QScreen *s = janela->screen();
    if (!s || (!jaMostrada && !janela->testAttribute(Qt::WA_Moved)))
        return;
    const QRect area = s->availableGeometry();
    QRect r = janela->frameGeometry();
    if (r == janela->geometry())  // not decorated yet: a usual frame around it
        r.adjust(-8, -31, 8, 8);
    QPoint desloca;
    if (r.bottom() > area.bottom())
        desloca.ry() = std::max(area.bottom() - r.bottom(), area.top() - r.top());
    if (r.right() > area.right())
        desloca.rx() = std::max(area.right() - r.right(), area.left() - r.left());
    if (r.top() + desloca.y() < area.top())
        desloca.ry() = area.top() - r.top();
    if (r.left() + desloca.x() < area.left())
        desloca.rx() = area.left() - r.left();
    if (!desloca.isNull())
        janela->move(janela->pos() + desloca);
}

// A lookup button laid out on a row of its own under its field (a form row with no caption)
// moves beside its field, as the clerk expects to find it.
void BotoesAoLadoDosCampos(QWidget *janela)
{
    for (QFormLayout *form : janela->findChildren<QFormLayout *>()) {
        for (int linha = 0; linha < form->rowCount(); ++linha) {
            QLayoutItem *item = form->itemAt(linha, QFormLayout::FieldRole);
            if (!item)
                item = form->itemAt(linha, QFormLayout::SpanningRole);
            QWidget *campo = item ? item->widget() : nullptr;
            TControlBase *c = campo ? AsControl(campo) : nullptr;
            QAbstractButton *botao = c ? c->LookupButton() : nullptr;
            if (!botao)
                continue;
            int linhaBotao = -1;
            QFormLayout::ItemRole papel{};
            form->getWidgetPosition(botao, &linhaBotao, &papel);
            if (linhaBotao < 0 || linhaBotao == linha)
                continue;
            if (QLayoutItem *r = form->itemAt(linhaBotao, QFormLayout::LabelRole)) {
                auto *rotulo = qobject_cast<QLabel *>(r->widget());
                if (!rotulo || !rotulo->text().trimmed().isEmpty())
                    continue;  // a row with a caption of its own is the button's own
            }
            const QFormLayout::TakeRowResult sobra = form->takeRow(linhaBotao);
            if (sobra.labelItem && sobra.labelItem->widget())
                sobra.labelItem->widget()->deleteLater();
            delete sobra.fieldItem;
            delete sobra.labelItem;
            if (linhaBotao < linha)
                --linha;
            QFormLayout::ItemRole papelCampo{};
            int linhaCampo = -1;
            form->getWidgetPosition(campo, &linhaCampo, &papelCampo);
            form->removeWidget(campo);
            auto *par = new QHBoxLayout;
            par->setContentsMargins(0, 0, 0, 0);
            par->setSpacing(2);
            par->addWidget(campo);
            par->addWidget(botao);
            par->addStretch();
            form->setLayout(linhaCampo, papelCampo, par);
        }
    }
}

}  // namespace

void TForm::Place()
{
    BotoesAoLadoDosCampos(this);
    // Measured as it will show: styled and with its fonts (a tab bar's tabs, for one, take their
    // width only then).
    ensurePolished();
    // A window opens at least at the size its content asks for, as far as the screen has room
    // (one given no size of its own at that size: Qt would cut a first show at two thirds of the
    // screen).
    if (layout()) {
        const QSize conteudo = sizeHint().expandedTo(minimumSizeHint());
        resize((testAttribute(Qt::WA_Resized) ? size().expandedTo(conteudo) : conteudo).boundedTo(AreaUtil(this)));
    }
    CabeNaTela(this);
    if (m_borderStyle == bsSingle || m_borderStyle == bsDialog || m_borderStyle == bsToolWindow)
        setFixedSize(size().expandedTo(minimumSizeHint()).boundedTo(AreaUtil(this)));
    QWidget *over = nullptr;
    switch (m_position) {
    case poOwnerFormCenter: over = qobject_cast<QWidget *>(Owner()); break;
    case poMainFormCenter: over = TApplication::Instance()->MainForm.data(); break;
    case poScreenCenter:
    case poDesktopCenter: break;
    default: return;
    }
    QRect area;
    if (over && over->isVisible())
        area = over->window()->frameGeometry();
    else if (QScreen *s = screen())
        area = s->availableGeometry();
    if (area.isValid()) {
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        move(r.topLeft());
    }
}

void TForm::Hide()
{
    if (m_modal && m_modalResult == mrNone) {
        SetModalResult(mrCancel);
        return;
    }
    hide();
}

TModalResult TForm::ShowModal()
{
    if (isVisible() || m_modal)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    return erp::ui::Dialogs().ShowModal(*this);
}

void TForm::BeginModal()
{
    if (isVisible() || m_modal)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    m_previousWindow = QApplication::activeWindow();
    m_modal = true;
    m_modalClosing = false;
    modalStack().append(this);
    setWindowModality(Qt::ApplicationModal);
    m_modalResult = mrNone;
    Show();
    SetActiveFlag(true);
    // As in the original, a result set while showing does not close the form.
    m_modalResult = mrNone;
}

bool TForm::ModalCloseRequested()
{
    if (m_modalClosing)
        return true;
    if (m_modalResult == mrNone)
        return false;
    TCloseAction action = caNone;
    bool ok = erp::ui::RunGuarded(this, [&] {
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
    });
    if (!ok || action == caNone) {
        m_modalResult = mrNone;
        return false;
    }
    if (action == caFree)
        m_freeAfterModal = true;
    m_modalClosing = true;
    return true;
}

void TForm::ProcessModalResult()
{
    const QList<TForm *> forms = ModalForms();
    if (forms.isEmpty())
        return;
    TForm *innermost = forms.last();
    if (innermost->m_modalResult != mrNone && !innermost->m_modalClosing)
        innermost->ModalCloseRequested();
}

TModalResult TForm::EndModal()
{
    TModalResult result = m_modalResult;
    SetActiveFlag(false);
    hide();
    setWindowModality(Qt::NonModal);
    m_modal = false;
    m_modalClosing = false;
    modalStack().removeAll(this);
    if (m_previousWindow && m_previousWindow->isVisible())
        erp::ui::Dialogs().Activate(m_previousWindow);
    if (m_freeAfterModal) {
        m_freeAfterModal = false;
        Release();
    }
    return result;
}

TModalResult TForm::RunModal()
{
    BeginModal();
    QPointer<TForm> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    while (!ModalCloseRequested()) {
        loop.exec(QEventLoop::DialogExec);
        if (!self)
            return mrCancel;
    }
    m_modalLoop = nullptr;
    return EndModal();
}

QList<TForm *> TForm::ModalForms()
{
    QList<TForm *> result;
    for (const QPointer<TForm> &f : modalStack())
        if (f)
            result << f.data();
    return result;
}

void TForm::SetModalResult(TModalResult result)
{
    m_modalResult = result;
    if (result != mrNone && m_modalLoop)
        m_modalLoop->quit();
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction &action)
{
    if (OnClose)
        OnClose(this, action);
}

void TForm::Close()
{
    if (m_modal) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    switch (action) {
    case caNone: break;
    case caHide: hide(); break;
    case caMinimize: showMinimized(); break;
    case caFree: Release(); break;
    }
}

void TForm::Release()
{
    QMetaObject::invokeMethod(this, [this] { Free(); }, Qt::QueuedConnection);
}

void TForm::Free()
{
    if (m_freeing)
        return;
    if (m_modal) {
        // Freed while showing modally: close it first; the modal run frees it afterwards.
        m_freeAfterModal = true;
        if (m_modalResult == mrNone)
            SetModalResult(mrCancel);
        return;
    }
    m_freeing = true;
    if (OnDestroy)
        erp::ui::RunGuarded(this, [this] { OnDestroy(this); });
    // The forms this one owns go first, while it is still whole.
    for (;;) {
        FormOwnerLink *link = nullptr;
        for (QObject *child : children())
            if ((link = dynamic_cast<FormOwnerLink *>(child)))
                break;
        if (!link)
            break;
        delete link;
    }
    delete this;
}

// OnShow may pump events (list forms do, before they fill their filters): while it runs the form
// carries "erpEmOnShow", so whoever watches the screen (a road test) knows it is not ready yet.
void TForm::RunOnShow()
{
    QPointer<TForm> vivo(this);
    setProperty("erpEmOnShow", true);
    erp::ui::RunGuarded(this, [this] { OnShow(this); });
    if (vivo)
        setProperty("erpEmOnShow", false);
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !m_inShow && OnShow)
        RunOnShow();
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (OnHide)
        erp::ui::RunGuarded(this, [this] { OnHide(this); });
    if (m_modal && m_modalResult == mrNone && m_modalLoop)
        SetModalResult(mrCancel);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    erp::ui::RunGuarded(this, [this] { Close(); });
}

void TForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        SetActiveFlag(isActiveWindow());
}

void TForm::SetActiveFlag(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    const TNotifyEvent &handler = active ? OnActivate : OnDeactivate;
    if (handler)
        erp::ui::RunGuarded(this, [&] { handler(this); });
}

// ---- focus -------------------------------------------------------------------------------------

QWidget *TForm::ActiveControl() const { return m_activeControl.data(); }

bool TForm::MoveFocus(QWidget *target, bool userInitiated)
{
    QWidget *newControl = controlWidget(target, this);
    QWidget *previous = m_activeControl;
    // An exit that moves the focus to another control: the control being left does not run its
    // exit a second time, and the focus stays where the exit put it.
    if (previous && previous != newControl && previous != m_exiting && exitApplies(previous, this)) {
        SaidaEmCurso saida(m_exiting, previous);
        QPointer<QWidget> focoAntes = QApplication::focusWidget();
        ++m_focusing;
        bool ok = true;
        if (userInitiated) {
            ok = erp::ui::RunGuarded(previous, [previous] { runExit(previous); });
        } else {
            try {
                runExit(previous);
            } catch (...) {
                ok = false;
                if (previous && QApplication::focusWidget() != erp::ui::FocusTarget(previous))
                    erp::ui::FocusTarget(previous)->setFocus(Qt::OtherFocusReason);
                selecionaRecusado(previous);
                --m_focusing;
                throw;
            }
        }
        if (!ok && previous && QApplication::focusWidget() != erp::ui::FocusTarget(previous))
            erp::ui::FocusTarget(previous)->setFocus(Qt::OtherFocusReason);
        --m_focusing;
        if (!ok) {
            selecionaRecusado(previous);
            return false;
        }
        if (m_activeControl != previous)
            return true;
        // An exit that put the focus elsewhere by Qt's own call: the focus stays there too.
        if (QWidget *movido = movidoPelaSaida(focoAntes, this); movido && movido != previous && movido != newControl) {
            m_activeControl = movido;
            runEnter(movido);
            selecionaEntrado(movido);
            return true;
        }
    }
    m_activeControl = newControl;
    ++m_focusing;
    if (target)
        erp::ui::FocusTarget(target)->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    --m_focusing;
    if (newControl && newControl != previous) {
        runEnter(newControl);
        selecionaEntrado(newControl);
    }
    return true;
}

bool TForm::ControlFocused(QWidget *now)
{
    if (m_focusing)
        return true;
    QWidget *newControl = controlWidget(now, this);
    if (newControl == m_activeControl) {
        if (newControl && g_selecionaAoChegar == newControl) {
            g_selecionaAoChegar = nullptr;
            selecionaTexto(newControl);
        }
        return true;
    }
    QWidget *previous = m_activeControl;
    if (previous && exitApplies(previous, this)) {
        // As in MoveFocus: an exit that moves the focus does not run this exit again.
        SaidaEmCurso saida(m_exiting, previous);
        QPointer<QWidget> focoAntes = QApplication::focusWidget();
        ++m_focusing;
        bool ok = erp::ui::RunGuarded(previous, [previous] { runExit(previous); });
        if (!ok && previous)
            erp::ui::FocusTarget(previous)->setFocus(Qt::OtherFocusReason);
        --m_focusing;
        if (!ok) {
            selecionaRecusado(previous);
            return false;
        }
        if (m_activeControl != previous)
            return true;
        // An exit that put the focus elsewhere by Qt's own call (its box's setFocus): that box is
        // the one entered.
        if (QWidget *movido = movidoPelaSaida(focoAntes, this); movido && movido != previous && movido != newControl)
            newControl = movido;
    }
    m_activeControl = newControl;
    if (newControl) {
        runEnter(newControl);
        // A click selects once it is over (the event hub).
        if (erp::ui::detail::MotivoDoFoco() != Qt::MouseFocusReason)
            selecionaEntrado(newControl);
    }
    return true;
}

void TForm::SetActiveControl(QWidget *control)
{
    if (control && (control->window() != this || !control->isEnabled() ||
                    (isVisible() && !control->isVisible())))
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    MoveFocus(control, false);
}

namespace {
QWidget *nextInTabOrder(TForm *form, QWidget *current, bool forward, bool checkTabStop)
{
    const QList<QWidget *> all = erp::ui::TabOrderList(form, false, false);
    const QList<QWidget *> focusable = erp::ui::TabOrderList(form, checkTabStop);
    if (focusable.isEmpty())
        return nullptr;
    int start = current ? int(all.indexOf(current)) : -1;
    if (start < 0 && current) {
        // A control made of child controls (a radio group): after the last of them.
        for (int i = int(all.size()) - 1; i >= 0 && start < 0; --i)
            if (current->isAncestorOf(all[i]))
                start = i;
    }
    if (start < 0)
        return forward ? focusable.first() : focusable.last();
    const int n = int(all.size());
    for (int step = 1; step <= n; ++step) {
        QWidget *w = all[((start + (forward ? step : -step)) % n + n) % n];
        if (focusable.contains(w))
            return w;
    }
    return nullptr;
}
}  // namespace

void TForm::SelectNext(QWidget *current, bool goForward, bool checkTabStop)
{
    QWidget *cur = controlWidget(current, this);
    if (QWidget *target = nextInTabOrder(this, cur, goForward, checkTabStop))
        MoveFocus(target, false);
}

void TForm::SelectFirst()
{
    const QList<QWidget *> list = erp::ui::TabOrderList(this, true);
    if (!list.isEmpty())
        MoveFocus(list.first(), false);
}

bool TForm::focusNextPrevChild(bool next)
{
    QWidget *cur = m_activeControl ? m_activeControl.data() : controlWidget(focusWidget(), this);
    QWidget *target = nextInTabOrder(this, cur, next, true);
    if (!target)
        return false;
    MoveFocus(target, true);
    return true;
}

void TForm::EnterAsTab(QChar &Key, EnterInGrid grid, EnterInMemo memo)
{
    if (Key != QLatin1Char('\r'))
        return;
    QWidget *active = ActiveControl();
    TControlBase *control = AsControl(active);
    if (control && control->IsDataGrid()) {
        if (grid == EnterInGrid::NextColumn) {
            control->SelectNextColumn();
            return;
        }
    } else if ((control && control->IsMemo()) || qobject_cast<QPlainTextEdit *>(active) ||
               qobject_cast<QTextEdit *>(active)) {
        if (memo == EnterInMemo::LineBreak)
            return;
    }
    Key = QChar(0);
    SelectNext(active, true, true);
}

// ---- Application -------------------------------------------------------------------------------

TApplication::TApplication() = default;

namespace {
// Outlives every form; Qt's application object is the host's, so this one is not its child.
TApplication *g_application = nullptr;
}

TApplication *TApplication::Instance()
{
    if (!g_application)
        g_application = new TApplication;
    return g_application;
}

void erp::ui::ShutdownScreens()
{
    if (g_application) {
        g_application->DestroyComponents();
        delete g_application;
        g_application = nullptr;
    }
    Screen->SetCursor(crDefault);
    erp::ui::detail::EventHub::Uninstall();
}

QString TApplication::Title() const
{
    return m_title.isEmpty() ? QCoreApplication::applicationName() : m_title;
}

QString TApplication::ExeName() const { return QCoreApplication::applicationFilePath(); }

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

int TApplication::MessageBox(const QString &Text, const QString &Caption, int Flags)
{
    return ::MessageBox(Text, Caption, Flags);
}

void TApplication::HandleException(TObject *Sender) { erp::ui::HandleCurrentException(Sender); }

void TApplication::ShowException(const Exception &E)
{
    QString msg = E.Message();
    if (const QString texto = MensagemErroBanco(E); !texto.isEmpty()) {
        MessageBox(texto, Title(), MB_OK | MB_ICONSTOP);
        return;
    }
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.'))
        msg += QLatin1Char('.');
    MessageBox(msg, Title(), MB_OK | MB_ICONSTOP);
}

void TApplication::DestroyComponents()
{
    QList<QPointer<QObject>> kids;
    for (QObject *child : children())
        kids << child;
    for (const QPointer<QObject> &child : kids)
        delete child.data();
}

// ---- Screen ------------------------------------------------------------------------------------

TScreen *TScreen::Instance()
{
    static TScreen screen;
    return &screen;
}

TForm *TScreen::ActiveForm() const
{
    if (QWidget *w = QApplication::activeWindow())
        return qobject_cast<TForm *>(w);
    return nullptr;
}

QWidget *TScreen::ActiveControl() const
{
    TForm *form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == m_cursor)
        return;
    if (m_cursor != crDefault)
        QApplication::restoreOverrideCursor();
    m_cursor = cursor;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (cursor) {
    case crDefault: return;
    case crArrow: shape = Qt::ArrowCursor; break;
    case crCross: shape = Qt::CrossCursor; break;
    case crIBeam: shape = Qt::IBeamCursor; break;
    case crHourGlass:
    case crSQLWait: shape = Qt::WaitCursor; break;
    case crNo: shape = Qt::ForbiddenCursor; break;
    case crAppStart: shape = Qt::BusyCursor; break;
    case crHandPoint: shape = Qt::PointingHandCursor; break;
    }
    QApplication::setOverrideCursor(QCursor(shape));
}

TWaitCursor::TWaitCursor(TCursor cursor) : m_previous(Screen->Cursor()) { Screen->SetCursor(cursor); }

TWaitCursor::~TWaitCursor() { Screen->SetCursor(m_previous); }
