#pragma once
// What a clerk sees of a window on a 1366x768 screen: the window with its frame fits, no button
// or label shows its text cut, every button says what it does (a caption or an icon), and no
// grid column is titled with a raw field name.
#include "ComCtrls.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <QStringList>

namespace erp::test {

inline constexpr int kLarguraTela = 1366;
inline constexpr int kAlturaTela = 768;
// A usual window frame: borders and the title bar.
inline constexpr int kMolduraLados = 2 * 8;
inline constexpr int kMolduraAltura = 31 + 8;

inline QString TextoVisivel(QString texto)
{
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return texto.replace(QLatin1String("&&"), QLatin1String("&"));
}

// The problems of `janela` as it is laid out now (it must be visible, or at least polished and
// its layout activated): one line each, empty when none.
inline QStringList ProblemasGeometria(QWidget *janela)
{
    QStringList problemas;
    const QString nome = janela->objectName().isEmpty() ? QString::fromLatin1(janela->metaObject()->className())
                                                        : janela->objectName();
    const QSize tamanho = janela->size().expandedTo(janela->minimumSize());
    if (tamanho.width() + kMolduraLados > kLarguraTela || tamanho.height() + kMolduraAltura > kAlturaTela)
        problemas << QStringLiteral("%1: %2x%3 with its frame does not fit %4x%5")
                         .arg(nome)
                         .arg(tamanho.width() + kMolduraLados)
                         .arg(tamanho.height() + kMolduraAltura)
                         .arg(kLarguraTela)
                         .arg(kAlturaTela);
    static const QRegularExpression nomeCampo(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->window() != janela)
            continue;
        const QString quem = QStringLiteral("%1.%2").arg(nome, w->objectName().isEmpty()
                                                                   ? QString::fromLatin1(w->metaObject()->className())
                                                                   : w->objectName());
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // Tool-bar separators and the tab bar's own scroll arrows are no buttons to read.
            if (qobject_cast<QTabBar *>(b->parentWidget()))
                continue;
            if (auto *t = qobject_cast<TToolButton *>(b); t && (t->Style() == tbsSeparator || t->Style() == tbsDivider))
                continue;
            const QString texto = TextoVisivel(b->text()).trimmed();
            const bool comum = qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
            if (comum && texto.isEmpty() && b->icon().isNull()) {
                problemas << quem + QStringLiteral(": a button without caption or icon");
                continue;
            }
            if (texto.isEmpty())
                continue;
            int precisa = b->fontMetrics().horizontalAdvance(texto) + 4;
            if (!b->icon().isNull())
                precisa += b->iconSize().width() + 2;
            if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
                precisa += 16;
            if (b->width() < precisa)
                problemas << QStringLiteral("%1: \"%2\" cut (%3 of %4 px)").arg(quem, texto).arg(b->width()).arg(precisa);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            QString texto = l->text();
            if (Qt::mightBeRichText(texto)) {
                QTextDocument d;
                d.setHtml(texto);
                texto = d.toPlainText();
            }
            texto = TextoVisivel(texto).trimmed();
            if (texto.isEmpty() || texto.contains(QLatin1Char('\n')))
                continue;
            const int precisa = l->fontMetrics().horizontalAdvance(texto) + l->margin() * 2;
            if (l->contentsRect().width() < precisa)
                problemas << QStringLiteral("%1: \"%2\" cut (%3 of %4 px)")
                                 .arg(quem, texto)
                                 .arg(l->contentsRect().width())
                                 .arg(precisa);
        } else if (auto *t = qobject_cast<QTableView *>(w)) {
            QAbstractItemModel *m = t->model();
            if (!m || !t->horizontalHeader()->isVisible())
                continue;
            for (int c = 0; c < m->columnCount(); ++c) {
                if (t->isColumnHidden(c) || t->columnWidth(c) == 0)
                    continue;
                const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
                if (nomeCampo.match(titulo).hasMatch())
                    problemas << QStringLiteral("%1: column titled with the field name %2").arg(quem, titulo);
            }
        }
    }
    return problemas;
}

}  // namespace erp::test
