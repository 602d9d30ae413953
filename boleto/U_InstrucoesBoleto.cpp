#include "U_InstrucoesBoleto.h"

#include "Format.h"

namespace erp::boleto {

namespace {
QString numero(const QVariant &v) { return v.isNull() ? QString() : FormatFloat(QStringLiteral("####0.00"), v.toDouble()); }
QString milhar(const QVariant &v) { return FormatFloat(QStringLiteral(",0.00"), v.isNull() ? 0.0 : v.toDouble()); }
QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
}  // namespace

TObservacaoProcessada SubstituiVariaveisObservacao(const QString &observacao, const TVariaveisObservacao &v)
{
    TObservacaoProcessada r;
    QString t = observacao;
    t.replace(QStringLiteral("<numero nota>"), v.NumeroNota);
    t.replace(QStringLiteral("<numero pedido>"), v.NumeroPedido);
    t.replace(QStringLiteral("<codigo cliente>"), v.CodigoCliente);
    t.replace(QStringLiteral("<codigo agente>"), v.CodigoAgente);
    if (t.contains(QStringLiteral("<valor abatimento>"))) {
        r.TinhaValorAbatimento = true;
        QString valor;
        if (!v.GerarObsPadraoVariaveis)
            valor = milhar(v.DescontoAbatimento);
        else if (v.DescontoAbatimento.toDouble() > 0 && v.OpcaoValor == 0)
            valor = QStringLiteral(" Conceder Abatimento de R$") + milhar(v.DescontoAbatimento) +
                    QStringLiteral(" sobre o Valor do Título");
        t.replace(QStringLiteral("<valor abatimento>"), valor);
    }
    t.replace(QStringLiteral("<valor_multa>"), numero(v.ValorMulta));
    if (t.contains(QStringLiteral("<dias protesto>"))) {
        r.TinhaDiasProtesto = true;
        QString dias;
        if (!v.GerarObsPadraoVariaveis)
            dias = v.DiasProtesto.isNull() ? QString() : QString::number(v.DiasProtesto.toLongLong());
        else if (v.DiasProtesto.toDouble() > 0)
            dias = QStringLiteral("Sujeito a Protesto após %1 dias do Vencimento").arg(v.DiasProtesto.toLongLong());
        t.replace(QStringLiteral("<dias protesto>"), dias);
    }
    t.replace(QStringLiteral("<valor multa>"), numero(v.ValorMulta));
    t.replace(QStringLiteral("<multa>"), numero(v.Multa));
    t.replace(QStringLiteral("<percentual multa>"), numero(v.Multa));
    t.replace(QStringLiteral("<valor mora diaria>"), numero(v.MoraDiaria));
    t.replace(QStringLiteral("<percentual mora diaria>"), numero(v.PercentualMoraDiaria));
    t.replace(QStringLiteral("<valor desconto>"), numero(v.ValorDesconto));
    t.replace(QStringLiteral("<percentual desconto>"), numero(v.Desconto));
    t.replace(QStringLiteral("<data desconto>"), data(v.DataDesconto));
    t.replace(QStringLiteral("<data protesto>"), data(v.DataProtesto));
    r.Texto = t;
    return r;
}

QStringList LinhasInstrucaoArmazenadas(const QString &observacao, const QStringList &instrucoes)
{
    QStringList linhas;
    if (!observacao.trimmed().isEmpty()) {
        QString resto = observacao;
        resto.remove(QLatin1Char('\r'));
        resto.remove(QLatin1Char('\n'));
        for (int i = 0; i < 8; ++i) {
            const qsizetype ponto = resto.indexOf(QLatin1Char('.'));
            if (ponto < 0) {
                linhas << QString();
                continue;
            }
            linhas << resto.left(ponto + 1).trimmed().left(70);
            resto.remove(0, ponto + 1);
        }
        return linhas;
    }
    for (int i = 0; i < 8; ++i)
        linhas << (i < instrucoes.size() ? instrucoes.at(i).left(70) : QString());
    return linhas;
}

}  // namespace erp::boleto
