#pragma once
// What the layout tests of every family share: a recorded page as its cells sorted by line and
// column, one "line|column|styles|text" each, the styles a test pins named in the order it gives
// them, the text as the test's page files write it; the lines of a page written by hand; the text
// of a demo file.
#include "PageModel.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace leiaute_teste {

using NomesEstilos = std::initializer_list<std::pair<TEstilo, const char *>>;

// The cells of `pagina` sorted by line, then column (cells on one place keep their order); a
// cell's styles are those of `estilos` it has, joined by commas; its text passes through `texto`
// when given.
inline QStringList Celulas(const erp::print::Page &pagina, NomesEstilos estilos,
                           const std::function<QString(QString)> &texto = {})
{
    std::vector<erp::print::Cell> cs = pagina.cells();
    std::stable_sort(cs.begin(), cs.end(), [](const auto &a, const auto &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    QStringList r;
    for (const erp::print::Cell &c : cs) {
        QStringList nomes;
        for (const auto &[estilo, nome] : estilos)
            if (c.styles.contains(estilo))
                nomes << QString::fromLatin1(nome);
        r << QStringLiteral("%1|%2|%3|%4").arg(c.line).arg(c.column).arg(nomes.join(QLatin1Char(',')), texto ? texto(c.text) : c.text);
    }
    return r;
}

// The lines of the expected page in file `caminho`, without the blank ones and the comments ('#'
// first); a file that cannot be read fails the test.
inline QStringList LinhasEsperadas(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << caminho.toStdString();
    QStringList r;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
            r << l;
    return r;
}

// The statements of a demo file, to run on the test's database; a file that cannot be read fails
// the test and gives none.
inline QString Demo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return QString::fromUtf8(f.readAll());
}

}  // namespace leiaute_teste
