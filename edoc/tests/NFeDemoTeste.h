#pragma once
// What the tests of the NF-e built on the demo database share: the fixture whose invoice lives in
// its own transaction, and the reading of the console's text by field.
#include "Exceptions.h"
#include "TestDatabase.h"
#include "U_NFe.h"
#include "UiDataBaseFixture.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace erp::test::nfe_demo {

// The value of the field `nome` in the text's lines (any case of its name), empty when it is not
// written.
inline QString Campo(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l.startsWith(nome + QLatin1Char('='), Qt::CaseInsensitive))
            return l.mid(nome.size() + 1);
    return QString();
}

// Every value of the field `nome` (one per item for an item's field), in the text's order.
inline QStringList Campos(const QStringList &linhas, const QString &nome)
{
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(nome + QLatin1Char('='), Qt::CaseInsensitive))
            r << l.mid(nome.size() + 1);
    return r;
}

// Writes the text of the NF-e `nfe.id_nota` as the console does in the homologation environment
// (the demo's, 2); the console's message when it refuses the document.
inline std::optional<QString> EscreveTX2(edoc::TNFe &nfe)
{
    edoc::TContextoNFe ctx;
    ctx.ambiente = QStringLiteral("Homologação");
    try {
        edoc::TEscritorNFe(ctx).gerarNFeTX2(nfe);
    } catch (const Exception &e) {
        return e.Message();
    }
    return std::nullopt;
}

// The demo database as company 1, each test's rows in a transaction of the program's connection
// that the database fixture's tear-down undoes.
class DemoEmTransacaoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        Local(QStringLiteral("BEGIN"));
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
};

}  // namespace erp::test::nfe_demo
