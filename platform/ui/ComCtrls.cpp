/*
 * Tells the user's page changes from the program's, and keeps page controls and tool-bar buttons
 * wide enough for their captions. A mouse press on another tab asks OnChanging before Qt acts on
 * it; currentChanged then fires the change event, unless m_settingPage says the program is
 * switching. Tab sheets store neither index nor caption and ask their page control each time. The
 * tool bar sizes a child when it is created, and sizes its buttons again when it is shown or its
 * layout is asked for anew.
 */
#include "ComCtrls.h"

#include <QAbstractButton>
#include <QEvent>
#include <QRegularExpression>

#include <functional>

#include "Handlers.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTabBar>

#include <algorithm>

// ---- TPageControl ------------------------------------------------------------------------------

TPageControl::TPageControl(QWidget *AParent, const QString &Name)
    : QTabWidget(AParent), TControlBase(this)
{
    InitControl(Name);
    // The tab bar is a widget of its own and gets the mouse presses, so they have to be caught
    // there.
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!m_settingPage)
            FireChange();
    });
}

// Returning true swallows the press, so the tab bar never sees it and the page stays. A press on
// the current tab or beside the tabs asks nothing.
bool TPageControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabBar() && event->type() == QEvent::MouseButtonPress && OnChanging) {
        auto *me = static_cast<QMouseEvent *>(event);
        int index = tabBar()->tabAt(me->position().toPoint());
        if (index >= 0 && index != currentIndex()) {
            bool allow = true;
            // The copy keeps the function alive while it runs, even if the handler assigns a new
            // OnChanging.
            TTabChangingEvent handler = OnChanging;
            // A false from RunGuarded refuses the change just as AllowChange set to false does.
            if (!erp::ui::RunGuarded(this, [&] { handler(this, allow); }) || !allow)
                return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

// The width the visible tabs take side by side (with the frame) when the screen leaves that much
// to a window's content beside its borders; 0 otherwise.
int TPageControl::LarguraDasAbas() const
{
    const QTabBar *barra = tabBar();
    int largura = 0;
    for (int i = 0; i < count(); ++i)
        if (barra->isTabVisible(i))
            largura += barra->tabRect(i).width();
    if (largura == 0)
        return 0;
    // Three tabs of 100 with a frame of 2 give 300 + 4 + 4 = 308. On a screen 1366 wide, anything
    // above 1302 returns 0.
    largura += 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 4;
    // More tabs than the screen holds side by side are left to the bar's arrows.
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (tela && largura > tela->availableGeometry().width() - 64)
        return 0;
    return largura;
}

QSize TPageControl::sizeHint() const
{
    QSize s = QTabWidget::sizeHint();
    s.setWidth(std::max(s.width(), LarguraDasAbas()));
    return s;
}

// The minimum is raised as well, or a layout could still squeeze the control below its tabs. With
// 0 from LarguraDasAbas, Qt's own width stands.
QSize TPageControl::minimumSizeHint() const
{
    QSize s = QTabWidget::minimumSizeHint();
    s.setWidth(std::max(s.width(), LarguraDasAbas()));
    return s;
}

// Null when the index is out of range or the page is not a TTabSheet.
TTabSheet *TPageControl::Pages(int index) const { return qobject_cast<TTabSheet *>(widget(index)); }

TTabSheet *TPageControl::ActivePage() const { return qobject_cast<TTabSheet *>(currentWidget()); }

void TPageControl::SetActivePage(TTabSheet *page)
{
    // Qt emits currentChanged inside setCurrentWidget, so the mark has to be up around the call.
    // It is a counter so that a nested change does not clear the outer one's mark.
    ++m_settingPage;
    setCurrentWidget(page);
    --m_settingPage;
}

void TPageControl::SetActivePageIndex(int index)
{
    ++m_settingPage;
    setCurrentIndex(index);
    --m_settingPage;
}

// ---- TTabSheet ---------------------------------------------------------------------------------

TTabSheet::TTabSheet(TPageControl *pageControl, const QString &Name, const QString &Caption)
    : QWidget(nullptr), TControlBase(this), m_pageControl(pageControl)
{
    setObjectName(Name);
    if (pageControl) {
        // The first page added becomes the current one and emits currentChanged, which must not
        // pass for a choice of the user.
        ++pageControl->m_settingPage;
        pageControl->addTab(this, Caption);
        --pageControl->m_settingPage;
    }
    InitControl(Name);
}

QString TTabSheet::Caption() const
{
    int i = PageIndex();
    return i >= 0 ? m_pageControl->tabText(i) : QString();
}

void TTabSheet::SetCaption(const QString &caption)
{
    int i = PageIndex();
    if (i >= 0)
        m_pageControl->setTabText(i, caption);
}

bool TTabSheet::TabVisible() const
{
    int i = PageIndex();
    return i >= 0 && m_pageControl->isTabVisible(i);
}

void TTabSheet::SetTabVisible(bool visible)
{
    int i = PageIndex();
    if (i >= 0) {
        m_pageControl->setTabVisible(i, visible);
        // The size hints count only visible tabs, so the layout has to ask for them again.
        m_pageControl->updateGeometry();
    }
}

// Looked up each time because the index shifts when other pages come or go; -1 means the sheet is
// in no page control, and the methods above then do nothing or return an empty value.
int TTabSheet::PageIndex() const { return m_pageControl ? m_pageControl->indexOf(this) : -1; }

// ---- TToolBar ----------------------------------------------------------------------------------

TToolBar::TToolBar(QWidget *AParent, const QString &Name)
    : QWidget(AParent), TControlBase(this), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // This stretch stays the last item and holds the buttons to the left; ChildControlCreated
    // relies on it.
    m_layout->addStretch(1);
    // Captions set after a button was placed (before the bar shows, or later: setText asks
    // the parent for a new layout) size their buttons again.
    class Redimensiona : public QObject {
    public:
        // The bar is the parent, so the filter is deleted together with it.
        Redimensiona(TToolBar *barra, std::function<void()> refaz) : QObject(barra), m_refaz(std::move(refaz)) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            // Sizing a button can itself ask for a layout, but the same caption gives the same
            // size again, so the passes come to rest.
            if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)
                m_refaz();
            // The filter only watches; the event must still reach the bar.
            return false;
        }

    private:
        std::function<void()> m_refaz;
    };
    installEventFilter(new Redimensiona(this, [this] {
        for (int i = 0; i < m_layout->count(); ++i)
            if (QWidget *w = m_layout->itemAt(i)->widget())
                SizeButton(w);
    }));
    InitControl(Name);
}

void TToolBar::ChildControlCreated(QWidget *child)
{
    // count() - 1 is the place just before the stretch: with two buttons there are 3 items and the
    // next goes to index 2.
    m_layout->insertWidget(m_layout->count() - 1, child);
    SizeButton(child);
}

void TToolBar::SizeButton(QWidget *button)
{
    // Gaps keep the narrow width SetStyle gave them; the button width would turn them into blank
    // buttons.
    auto *tb = qobject_cast<TToolButton *>(button);
    if (tb && (tb->Style() == tbsSeparator || tb->Style() == tbsDivider))
        return;
    auto *b = qobject_cast<QAbstractButton *>(button);
    if (!b)
        return;
    // A caption longer than the tool bar's button width widens its button instead of being cut.
    QString texto = b->text();
    // Removes the & that marks the shortcut letter, which takes no room, and leaves one of a
    // doubled &&: "A && B" is measured as "A & B".
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // A text 80 wide needs 96, and with an icon of 16 it needs 116, so both exceed the default 70;
    // a text 30 wide needs 46 and gets the 70.
    int largura = texto.isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(texto) + 16;
    if (!b->icon().isNull() && !texto.isEmpty())
        largura += b->iconSize().width() + 4;
    // A checkable speed button shows its state by looking pressed and draws no box, so it needs no
    // extra room.
    if (b->isCheckable() && !qobject_cast<TSpeedButton *>(b) && !texto.isEmpty())
        largura += 24;  // the check box's own box
    button->setFixedSize(qMax(m_buttonWidth, largura), m_buttonHeight);
}


void TToolBar::SetButtonWidth(int width)
{
    m_buttonWidth = width;
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget *w = m_layout->itemAt(i)->widget())
            SizeButton(w);
}

void TToolBar::SetButtonHeight(int height)
{
    m_buttonHeight = height;
    // Goes through SetButtonWidth with the width unchanged, because that sizes every button again
    // with the new height.
    SetButtonWidth(m_buttonWidth);
}

// ---- TToolButton -------------------------------------------------------------------------------

TToolButton::TToolButton(QWidget *AParent, const QString &Name, const QString &Caption)
    : TSpeedButton(AParent, Name, Caption)
{
}

void TToolButton::SetStyle(TToolButtonStyle style)
{
    m_style = style;
    const bool gap = style == tbsSeparator || style == tbsDivider;
    // Any style but the two gaps enables the button, so a caller that wants it disabled must do
    // that after setting the style.
    setEnabled(!gap);
    setCheckable(style == tbsCheck);
    if (gap) {
        setText({});
        // The width is fixed by the style, but the height is the one the button has at this
        // moment.
        setFixedSize(style == tbsDivider ? 8 : 6, height());
        setAutoRaise(true);
    }
}

// ---- TProgressBar ------------------------------------------------------------------------------

TProgressBar::TProgressBar(QWidget *AParent, const QString &Name)
    : QProgressBar(AParent), TControlBase(this)
{
    setMinimum(0);
    setMaximum(100);
    // A new QProgressBar starts at -1, below its range; this makes Position 0 from the start.
    setValue(0);
    InitControl(Name);
}
