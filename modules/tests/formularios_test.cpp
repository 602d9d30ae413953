// Every form class of both libraries is opened by something: another screen's button or menu,
// the host's window, an export or a helper a screen runs. A scan of the sources (tests and
// benchmarks left out) finds where each class is created; a form nothing creates cannot be
// reached by a clerk (as the bank register once was). A base form counts as created through the
// forms derived from it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Forms that no screen opens yet, each with the control that should open it. Kept honest: the
// test fails when one of them becomes reachable, so that it leaves this list.
const QMap<QString, QString> &Pendentes()
{
    static const QMap<QString, QString> pendentes = {};
    return pendentes;
}

struct Fontes {
    QMap<QString, QString> texto;  // path relative to the source folder → contents
};

Fontes LeFontes()
{
    static const QSet<QString> fora = {"build", "platform", "testsupport", "bench", "db", "scripts", "cmake", "tests", ".git"};
    Fontes f;
    const QDir raiz(QStringLiteral(ERP_SOURCE_DIR));
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = raiz.relativeFilePath(caminho);
        const QStringList partes = relativo.split(QLatin1Char('/'));
        bool ignora = false;
        for (int i = 0; i + 1 < partes.size(); ++i)
            ignora = ignora || fora.contains(partes[i]);
        if (ignora)
            continue;
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::ReadOnly))
            f.texto.insert(relativo, QString::fromUtf8(arquivo.readAll()));
    }
    return f;
}

}  // namespace

TEST(Formularios, EveryFormOfBothLibrariesIsOpenedBySomething)
{
    const Fontes fontes = LeFontes();
    ASSERT_GT(fontes.texto.size(), 100) << "sources not found under " << ERP_SOURCE_DIR;

    // The form classes and their bases.
    static const QRegularExpression classe(QStringLiteral(R"(^class\s+(TF_\w+)\s*(?:final\s*)?:\s*public\s+(\w+))"),
                                           QRegularExpression::MultilineOption);
    QMap<QString, QString> base, unidade;
    for (auto it = fontes.texto.cbegin(); it != fontes.texto.cend(); ++it)
        for (auto m = classe.globalMatch(it.value()); m.hasNext();) {
            const auto c = m.next();
            base.insert(c.captured(1), c.captured(2));
            unidade.insert(c.captured(1), it.key());
        }
    ASSERT_TRUE(base.contains(QStringLiteral("TF_Banco")));
    QSet<QString> bases;
    for (const QString &b : base)
        bases.insert(b);

    // Aliases ("using Dlg = TF_X;") and the ways a form is created.
    QMap<QString, QString> apelido;
    static const QRegularExpression usando(QStringLiteral(R"(using\s+(\w+)\s*=\s*(TF_\w+)\s*;)"));
    for (const QString &t : fontes.texto)
        for (auto m = usando.globalMatch(t); m.hasNext();) {
            const auto u = m.next();
            apelido.insert(u.captured(1), u.captured(2));
        }
    static const QList<QRegularExpression> criacoes = {
        QRegularExpression(QStringLiteral(R"(\b(?!QPointer\b)\w+<\s*(\w+)\s*>\s*\()")),  // CreateForm<X>(, ComDialogo<X>(
        QRegularExpression(QStringLiteral(R"(\bnew\s+(\w+)\s*\()")),
        QRegularExpression(QStringLiteral(R"(^\s*(TF_\w+)\s+\w+\s*[({])"), QRegularExpression::MultilineOption),  // a local form
        QRegularExpression(QStringLiteral(R"(ERP_DEFINE_EXPORTACAO_FORMULARIO\(\s*\w+\s*,\s*(\w+))")),
    };
    QMap<QString, QStringList> abertoPor;
    for (auto it = fontes.texto.cbegin(); it != fontes.texto.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".cpp")))
            continue;
        for (const QRegularExpression &r : criacoes)
            for (auto m = r.globalMatch(it.value()); m.hasNext();) {
                const QString nome = m.next().captured(1);
                const QString c = apelido.value(nome, nome);
                if (base.contains(c) && !abertoPor[c].contains(it.key()))
                    abertoPor[c] << it.key();
            }
    }

    QStringList semAbertura;
    for (auto it = base.cbegin(); it != base.cend(); ++it) {
        const QString &f = it.key();
        const bool aberto = abertoPor.contains(f) || bases.contains(f);
        if (Pendentes().contains(f)) {
            EXPECT_FALSE(aberto) << f.toStdString() << " is now opened by " << abertoPor.value(f).join(", ").toStdString()
                                 << ": take it off the list of forms still waiting for "
                                 << Pendentes().value(f).toStdString();
            continue;
        }
        if (!aberto)
            semAbertura << f + QStringLiteral(" (") + unidade.value(f) + QLatin1Char(')');
    }
    EXPECT_TRUE(semAbertura.isEmpty()) << "opened by nothing: " << semAbertura.join(", ").toStdString();
    // the bank register is reached through the payment-data form's "Cadastrar Bancos"
    EXPECT_TRUE(abertoPor.value(QStringLiteral("TF_Banco")).contains(
        QStringLiteral("payables/pagamento/U_Titulo_Pagar_Detalhe_Modalidade.cpp")))
        << abertoPor.value(QStringLiteral("TF_Banco")).join(", ").toStdString();
    // the reason for enabling an order through the order editor's "&Habilitar Pedido", and the
    // return details through the return order entry's "&Devolução"
    EXPECT_TRUE(abertoPor.value(QStringLiteral("TF_MotivoSintegra")).contains(QStringLiteral("sales/DigitacaoPedidoDetalheHabilitacao.cpp")))
        << abertoPor.value(QStringLiteral("TF_MotivoSintegra")).join(", ").toStdString();
    EXPECT_TRUE(abertoPor.value(QStringLiteral("TF_AprovacaoTituloPagarDetalhe"))
                    .contains(QStringLiteral("invoices/returns/U_DevolucaoDigitacaoPedido.cpp")))
        << abertoPor.value(QStringLiteral("TF_AprovacaoTituloPagarDetalhe")).join(", ").toStdString();
    // and the due-date dialog, the occurrence viewer and the invoice attachments through the title editor
    for (const char *f : {"TF_Titulo_Pagar_Vencimentos_Notas_Entrada", "TF_Titulo_Pagar_Ocorrencia",
                          "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"})
        EXPECT_TRUE(abertoPor.value(QString::fromLatin1(f)).contains(QStringLiteral("payables/titles/U_Titulo_Pagar_Detalhe.cpp")))
            << f;
}
