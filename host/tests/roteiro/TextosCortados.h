// What of a window's texts a clerk cannot read whole, measured with each widget's own font in the
// room its style leaves the text: a caption, a button's, a tick box's or a radio's text, a frame's
// title, a list box's current choice, a grid's column title or cell (cut or elided), and a caption
// whose text runs into the widget beside it. Qt's own classes only (the road runs inside the host
// without the libraries' code).
#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QTabBar>
#include <QAbstractSpinBox>
#include <QWidget>

#include <algorithm>

namespace roteiro {

// The text as it is drawn: "&" marks a shortcut, "&&" a character of its own.
inline QString SemAtalho(QString texto)
{
    QString r;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('&') && i + 1 < texto.size()) {
            r += texto.at(++i) == QLatin1Char('&') ? QStringLiteral("&") : QString(texto.at(i));
            continue;
        }
        r += texto.at(i);
    }
    return r;
}

inline QString NomeDe(QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What of a widget shows inside its window: its rectangle cut by every parent holding it.
inline QRect VisivelNaJanela(QWidget *w, QWidget *janela)
{
    QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
    return r;
}

inline bool DentroDe(QWidget *a, QWidget *b)
{
    for (QWidget *p = b; p; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

// Inside a list box, a line edit or a spin box (their own parts), or a grid's cell editor.
inline bool ParteDeOutro(QWidget *w, QWidget *janela)
{
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QLineEdit *>(p) || qobject_cast<QAbstractItemView *>(p)
            || qobject_cast<QAbstractSpinBox *>(p))
            return true;
    return false;
}

// The room a button's style leaves its text, less its icon where one is drawn beside it.
inline int SalaDoBotao(QAbstractButton *b)
{
    QStyle *estilo = b->style();
    if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        return estilo->subElementRect(qobject_cast<QCheckBox *>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b)
            .width();
    }
    if (auto *p = qobject_cast<QPushButton *>(b)) {
        QStyleOptionButton o;
        o.initFrom(p);
        o.text = p->text();
        o.features = p->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const int margem = estilo->pixelMetric(QStyle::PM_ButtonMargin, &o, p) / 2;
        int sala = estilo->subElementRect(QStyle::SE_PushButtonContents, &o, p).width() - 2 * margem;
        if (!p->icon().isNull())
            sala -= p->iconSize().width() + 4;
        return sala;
    }
    const int moldura = estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    int sala = b->width() - 2 * moldura;
    if (auto *t = qobject_cast<QToolButton *>(b); t && !t->icon().isNull() && t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        sala -= t->iconSize().width() + 4;
    return sala;
}

// The room a list box leaves its current choice.
inline QRect SalaDaLista(QComboBox *c)
{
    if (QLineEdit *e = c->lineEdit())
        return QRect(e->mapTo(c, QPoint(0, 0)), e->size()).adjusted(2, 0, -2, 0);
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = false;
    o.frame = c->hasFrame();
    o.subControls = QStyle::SC_All;
    QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    if (!c->itemIcon(c->currentIndex()).isNull())
        r.setLeft(r.left() + c->iconSize().width() + 4);
    return r;
}

// A caption's text as it shows: rich text as its plain words, one entry per line.
inline QStringList LinhasDoRotulo(QLabel *l)
{
    QString texto = l->text();
    if (Qt::mightBeRichText(texto) || l->textFormat() == Qt::RichText) {
        QTextDocument d;
        d.setHtml(texto);
        texto = d.toPlainText();
    }
    if (l->textFormat() != Qt::RichText && l->buddy())
        texto = SemAtalho(texto);
    QStringList linhas;
    for (const QString &linha : texto.split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            linhas << linha.trimmed();
    return linhas;
}

// Every text of `janela` a clerk sees cut, one line each ("Janela.widget: "texto" (sala de precisa px)").
inline QStringList TextosCortados(QWidget *janela)
{
    QStringList achados;
    const QString nome = NomeDe(janela);
    auto quem = [&](QWidget *w) { return QStringLiteral("%1.%2").arg(nome, NomeDe(w)); };
    auto corte = [&](QWidget *w, const QString &texto, int sala, int precisa) {
        achados << QStringLiteral("%1: \"%2\" (%3 de %4 px)").arg(quem(w), texto).arg(sala).arg(precisa);
    };
    const QList<QWidget *> todos = janela->findChildren<QWidget *>();
    auto visivel = [&](QWidget *w) { return w->isVisibleTo(janela) && w->window() == janela && !VisivelNaJanela(w, janela).isEmpty(); };
    // What a caption's text may run into: the visible controls and captions that are not it.
    auto vizinhos = [&](QLabel *l, const QRect &texto) {
        QStringList r;
        for (QWidget *o : todos) {
            if (o == l || !visivel(o) || DentroDe(o, l) || DentroDe(l, o) || ParteDeOutro(o, janela))
                continue;
            auto *ol = qobject_cast<QLabel *>(o);
            const bool conta = (ol && !ol->text().trimmed().isEmpty()) || qobject_cast<QAbstractButton *>(o)
                               || qobject_cast<QLineEdit *>(o) || qobject_cast<QComboBox *>(o)
                               || qobject_cast<QAbstractSpinBox *>(o);
            if (!conta)
                continue;
            const QRect comum = texto & VisivelNaJanela(o, janela);
            if (comum.width() > 2 && comum.height() > 2)
                r << NomeDe(o);
        }
        return r;
    };
    for (QWidget *w : todos) {
        if (!visivel(w) || ParteDeOutro(w, janela))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (qobject_cast<QTabBar *>(b->parentWidget()) || qobject_cast<QHeaderView *>(b->parentWidget()))
                continue;
            if (auto *t = qobject_cast<QToolButton *>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            const QString texto = SemAtalho(b->text()).trimmed();
            if (texto.isEmpty() || texto.contains(QLatin1Char('\n')))
                continue;
            const int precisa = b->fontMetrics().horizontalAdvance(texto);
            const int sala = std::min(SalaDoBotao(b), VisivelNaJanela(b, janela).width());
            if (sala + 1 < precisa)
                corte(b, texto, sala, precisa);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().trimmed().isEmpty() || !l->pixmap().isNull())
                continue;
            const QRect conteudo = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
            const QRect naJanela(l->mapTo(janela, conteudo.topLeft()), conteudo.size());
            const int sala = (naJanela & VisivelNaJanela(l, janela)).width();
            const QStringList linhas = LinhasDoRotulo(l);
            int maior = 0;
            for (const QString &linha : linhas) {
                // A caption that wraps breaks its lines at spaces: a single word wider than its room is cut.
                const QStringList pedacos = l->wordWrap() ? linha.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{linha};
                for (const QString &p : pedacos) {
                    const int precisa = l->fontMetrics().horizontalAdvance(p);
                    maior = std::max(maior, precisa);
                    if (sala + 1 < precisa)
                        corte(l, p, sala, precisa);
                }
            }
            if (l->wordWrap() || linhas.isEmpty())
                continue;
            // Where its text is drawn: aligned in its room, as wide as the text (no wider than the room).
            const int largura = std::min(maior, conteudo.width());
            int x = conteudo.left();
            if (l->alignment() & Qt::AlignRight)
                x = conteudo.right() + 1 - largura;
            else if (l->alignment() & Qt::AlignHCenter)
                x = conteudo.left() + (conteudo.width() - largura) / 2;
            const int altura = std::min(conteudo.height(), l->fontMetrics().height() * int(linhas.size()));
            int y = conteudo.top() + (conteudo.height() - altura) / 2;
            if (l->alignment() & Qt::AlignTop)
                y = conteudo.top();
            else if (l->alignment() & Qt::AlignBottom)
                y = conteudo.bottom() + 1 - altura;
            const QRect texto(l->mapTo(janela, QPoint(x, y)), QSize(largura, altura));
            if (const QStringList sobre = vizinhos(l, texto & VisivelNaJanela(l, janela)); !sobre.isEmpty())
                achados << QStringLiteral("%1: \"%2\" sobre %3").arg(quem(l), linhas.join(QLatin1Char(' ')), sobre.join(QLatin1Char(',')));
        } else if (auto *barra = qobject_cast<QTabBar *>(w)) {
            // A tab's caption, in the room its style leaves it beside its margins (and its close button).
            const int margens = barra->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, barra);
            for (int i = 0; i < barra->count(); ++i) {
                const QString texto = SemAtalho(barra->tabText(i)).trimmed();
                if (!barra->isTabVisible(i) || texto.isEmpty())
                    continue;
                const int sala = barra->tabRect(i).width() - margens;
                const int precisa = barra->fontMetrics().horizontalAdvance(texto);
                if (sala + 1 < precisa)
                    achados << QStringLiteral("%1: aba \"%2\" (%3 de %4 px)").arg(quem(barra->parentWidget() ? barra->parentWidget() : barra), texto).arg(sala).arg(precisa);
            }
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            const QString texto = SemAtalho(g->title()).trimmed();
            if (texto.isEmpty())
                continue;
            int precisa = g->fontMetrics().horizontalAdvance(texto) + 12;
            if (g->isCheckable())
                precisa += 16;
            const int sala = VisivelNaJanela(g, janela).width();
            if (sala + 1 < precisa)
                corte(g, texto, sala, precisa);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            const QString texto = c->currentText().trimmed();
            if (texto.isEmpty())
                continue;
            const QRect r = SalaDaLista(c);
            const int sala = (QRect(c->mapTo(janela, r.topLeft()), r.size()) & VisivelNaJanela(c, janela)).width();
            const int precisa = c->fontMetrics().horizontalAdvance(texto);
            if (sala + 1 < precisa)
                corte(c, texto, sala, precisa);
        } else if (auto *t = qobject_cast<QAbstractItemView *>(w); t && (qobject_cast<QTableView *>(w) || qobject_cast<QTreeView *>(w))) {
            QAbstractItemModel *m = t->model();
            if (!m)
                continue;
            auto *tabela = qobject_cast<QTableView *>(w);
            auto *arvore = qobject_cast<QTreeView *>(w);
            QHeaderView *cab = tabela ? tabela->horizontalHeader() : arvore->header();
            const QModelIndex raiz = t->rootIndex();
            QStyle *estilo = t->style();
            // The header's and the cells' margins, as Qt's style and item delegate keep them.
            const int margemCab = estilo->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cab);
            const int margemCelula = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
            const int marca = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, t) + 2 * margemCelula;
            for (int c = 0; c < m->columnCount(raiz); ++c) {
                if (cab->isSectionHidden(c) || cab->sectionSize(c) <= 0)
                    continue;
                int largura = cab->sectionSize(c);
                if (cab->isVisible()) {
                    const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
                    if (!titulo.isEmpty() && !titulo.contains(QLatin1Char('\n'))) {
                        int precisa = cab->fontMetrics().horizontalAdvance(titulo) + 2 * margemCab;
                        if (cab->isSortIndicatorShown() && cab->sortIndicatorSection() == c)
                            precisa += estilo->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, cab) + margemCab;
                        if (largura + 1 < precisa)
                            achados << QStringLiteral("%1: título \"%2\" (%3 de %4 px)").arg(quem(t), titulo).arg(largura).arg(precisa);
                    }
                }
                // A tree's first column draws its branches before the text.
                if (arvore && c == 0)
                    largura -= arvore->rootIsDecorated() ? arvore->indentation() : 0;
                // The rows shown in its room, as the clerk first sees them.
                int linhas = m->rowCount(raiz);
                if (tabela && tabela->rowAt(tabela->viewport()->height() - 1) >= 0)
                    linhas = tabela->rowAt(tabela->viewport()->height() - 1) + 1;
                else if (arvore && arvore->indexAt(QPoint(1, arvore->viewport()->height() - 1)).isValid())
                    linhas = arvore->indexAt(QPoint(1, arvore->viewport()->height() - 1)).row() + 1;
                for (int r = 0; r < std::min(linhas, 60); ++r) {
                    const QModelIndex i = m->index(r, c, raiz);
                    if ((tabela && tabela->isRowHidden(r)) || (arvore && arvore->isRowHidden(r, raiz)) || t->indexWidget(i))
                        continue;
                    const QString texto = i.data(Qt::DisplayRole).toString();
                    if (texto.trimmed().isEmpty() || texto.contains(QLatin1Char('\n')))
                        continue;
                    QFont fonte = t->font();
                    if (const QVariant f = i.data(Qt::FontRole); f.isValid())
                        fonte = f.value<QFont>();
                    int precisa = QFontMetrics(fonte).horizontalAdvance(texto) + 2 * margemCelula;
                    if (i.data(Qt::CheckStateRole).isValid())
                        precisa += marca;
                    if (i.data(Qt::DecorationRole).isValid())
                        precisa += t->iconSize().isValid() ? t->iconSize().width() + 2 * margemCelula
                                                           : estilo->pixelMetric(QStyle::PM_SmallIconSize, nullptr, t) + 2 * margemCelula;
                    if (largura + 1 < precisa) {
                        achados << QStringLiteral("%1: coluna \"%2\", \"%3\" (%4 de %5 px)")
                                       .arg(quem(t), m->headerData(c, Qt::Horizontal).toString().trimmed(), texto.trimmed())
                                       .arg(largura)
                                       .arg(precisa);
                        break;
                    }
                }
            }
        }
    }
    return achados;
}

// The English a dialog of Qt's shows where its translation or the program left it (a month's
// abbreviation, an entry's kind, a column's title), one line each.
inline QStringList TextosEmIngles(QWidget *janela)
{
    static const QRegularExpression ingles(QStringLiteral(
        "\\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|Folder|File|Drive|Name|Size|Type|Date Modified|Look in|Save|Open|Cancel)\\b"));
    QStringList achados;
    auto olha = [&](QWidget *w, const QString &texto) {
        if (const QRegularExpressionMatch m = ingles.match(texto); m.hasMatch())
            achados << QStringLiteral("%1.%2: \"%3\"").arg(NomeDe(janela), NomeDe(w), texto.trimmed());
    };
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            olha(l, SemAtalho(l->text()));
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            olha(b, SemAtalho(b->text()));
        else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
            QAbstractItemModel *m = v->model();
            const QModelIndex raiz = v->rootIndex();
            for (int c = 0; c < m->columnCount(raiz); ++c) {
                olha(v, m->headerData(c, Qt::Horizontal).toString());
                for (int r = 0; r < std::min(m->rowCount(raiz), 60); ++r)
                    if (c > 0)
                        olha(v, m->index(r, c, raiz).data().toString());
            }
        }
    }
    achados.removeDuplicates();
    return achados;
}

}  // namespace roteiro
