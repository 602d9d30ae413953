#include "ExtCtrls.h"

#include "Handlers.h"
#include "ListStrings_p.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include <functional>

// ---- TPanel ------------------------------------------------------------------------------------

TPanel::TPanel(QWidget *AParent, const QString &Name, const QString &Caption)
    : QFrame(AParent), TControlBase(this), m_caption(Caption)
{
    SetBevelOuter(bvRaised);
    InitControl(Name);
}

void TPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    m_bevelOuter = bevel;
    switch (bevel) {
    case bvNone:
    case bvSpace: setFrameStyle(QFrame::NoFrame); break;
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void TPanel::ApplyColor(TColor color)
{
    TControlBase::ApplyColor(color);
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}

// ---- TBevel ------------------------------------------------------------------------------------

TBevel::TBevel(QWidget *AParent, const QString &Name, TBevelShape Shape)
    : QFrame(AParent), TControlBase(this)
{
    SetShape(Shape);
    InitControl(Name);
}

void TBevel::SetShape(TBevelShape shape)
{
    m_shape = shape;
    switch (shape) {
    case bsTopLine:
    case bsBottomLine: setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
    case bsLeftLine:
    case bsRightLine: setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
    case bsSpacer: setFrameStyle(QFrame::NoFrame); break;
    default: setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    }
}

// ---- TRadioGroup -------------------------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget *AParent, const QString &Name, const QString &Caption)
    : QGroupBox(Caption, AParent), TControlBase(this),
      Items(new erp::ui::detail::ListStrings([this] { return ItemTexts(); },
                                [this](const QStringList &l) { SetItemTexts(l); })),
      m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked || m_updating || id == m_itemIndex)
            return;
        m_itemIndex = id;
        ItemIndexChanged();
    });
    InitControl(Name);
}

TRadioGroup::~TRadioGroup() { delete Items; }

void TRadioGroup::ItemIndexChanged() { FireClick(); }

void TRadioGroup::SetItemTexts(const QStringList &items)
{
    m_updating = true;
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_items = items;
    for (int i = 0; i < m_items.size(); ++i) {
        auto *b = new QRadioButton(m_items[i], this);
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_group->addButton(b, i);
        if (isVisible())
            b->show();
    }
    if (m_itemIndex >= m_items.size())
        m_itemIndex = -1;
    if (m_itemIndex >= 0)
        m_group->button(m_itemIndex)->setChecked(true);
    Layout();
    m_updating = false;
}

void TRadioGroup::Layout()
{
    const int count = int(m_items.size());
    const int columns = qMax(1, m_columns);
    const int perColumn = qMax(1, (count + columns - 1) / columns);
    for (int i = 0; i < count; ++i)
        m_layout->addWidget(m_group->button(i), i % perColumn, i / perColumn);
}

void TRadioGroup::SetColumns(int columns)
{
    m_columns = qMax(1, columns);
    Layout();
}

QAbstractButton *TRadioGroup::Buttons(int index) const { return m_group->button(index); }

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1)
        index = -1;
    if (index >= m_items.size())
        index = int(m_items.size()) - 1;
    if (index == m_itemIndex)
        return;
    m_updating = true;
    if (index < 0) {
        if (QAbstractButton *checked = m_group->checkedButton()) {
            m_group->setExclusive(false);
            checked->setChecked(false);
            m_group->setExclusive(true);
        }
    } else {
        m_group->button(index)->setChecked(true);
    }
    m_updating = false;
    m_itemIndex = index;
    ItemIndexChanged();
}

// ---- TTimer ------------------------------------------------------------------------------------

TTimer::TTimer(QObject *AOwner, const QString &Name) : QObject(AOwner), m_timer(new QTimer(this))
{
    setObjectName(Name);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (OnTimer) {
            TNotifyEvent handler = OnTimer;
            erp::ui::RunGuarded(this, [&] { handler(this); });
        }
    });
    Update();
}

void TTimer::SetInterval(int ms)
{
    m_interval = ms;
    Update();
}

void TTimer::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    Update();
}

void TTimer::Update()
{
    if (m_enabled && m_interval > 0)
        m_timer->start(m_interval);
    else
        m_timer->stop();
}
