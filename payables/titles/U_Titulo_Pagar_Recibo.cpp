#include "U_Titulo_Pagar_Recibo.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Extenso.h"
#include "Forms.h"
#include "Format.h"
#include "Rotinas.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Relatorio_Default.h"
#include "ValoresTitulo.h"
#include "ReciboPagamento.h"

#include <QPointer>

#include <QPainter>

namespace {

QString Moeda(Currency v)
{
    return FormatFloat("#,0.00;-#,0.00", v.toDouble());
}

QString Cnpj(const QString &tipo, const QString &numero)
{
    const QString d = SomenteNumeros(numero);
    if (tipo == "J" && d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return numero;
}

const char *kTitulos =
    "FROM erp_fin.titulo_pagar t LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor "
    "LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente "
    "LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa "
    "WHERE t.sequencial_titulo_pagar IN (SELECT numero FROM erp.clausula_in WHERE chave = 0) "
    "AND t.codigo_empresa IN (SELECT codigo_empresa FROM erp.empresas_permitidas) ";

}  // namespace

QString DataPorExtenso(const QDate &data)
{
    return QStringLiteral("%1 de %2 de %3").arg(data.day(), 2, 10, QChar('0')).arg(NomeMes(data.month()).toLower()).arg(data.year());
}

QString ValorPorExtenso(Currency valor)
{
    TExtenso e;
    e.SetMoeda(QStringLiteral("real"), QStringLiteral("reais"));
    e.SetCentavos(QStringLiteral("centavo"), QStringLiteral("centavos"));
    e.SetValue(valor.toDouble());
    return '(' + e.Text() + ')';
}

QList<ReciboPagar> LeRecibosPadrao(const QDate &hoje)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.numero_titulo, t.valor, t.multa, t.valor_mora_diaria, t.valor_juros, t.desconto, t.tipo_desconto, "
        "t.desconto_diario, t.abatimento, t.taxa_boleto, t.data_vencimento_original, t.data_vencimento, t.data_desconto, "
        "t.data_baixa, t.data_emissao, "
        "CASE WHEN t.codigo_cliente IS NULL THEN f.razao_social ELSE c.razao_social END AS parte, "
        "CASE WHEN t.codigo_cliente IS NULL THEN concat_ws(', ', f.endereco, f.numero) "
        "     ELSE concat_ws(', ', c.endereco, c.numero) END AS endereco, "
        "CASE WHEN t.codigo_cliente IS NULL THEN f.uf ELSE c.uf END AS uf, "
        "CASE WHEN t.codigo_cliente IS NULL THEN f.cidade ELSE c.cidade END AS cidade, "
        "CASE WHEN t.codigo_cliente IS NULL THEN f.cgc ELSE c.cgc END AS cgc, "
        "CASE WHEN t.codigo_cliente IS NULL THEN f.tipo_pessoa ELSE c.tipo_pessoa END AS tipo_pessoa, "
        "CASE WHEN t.codigo_cliente IS NULL THEN f.fone ELSE c.fone END AS fone, "
        "e.razao_social AS empresa, e.cidade AS cidade_empresa ") +
        QString::fromLatin1(kTitulos) + QStringLiteral("ORDER BY t.numero_titulo, t.sequencial_titulo_pagar"));
    q.Open();
    QList<ReciboPagar> recibos;
    for (; !q.Eof(); q.Next()) {
        auto F = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        auto data = [&](const char *n) { return F(n)->IsNull() ? QDate() : DateTimeToQDate(F(n)->AsDateTime()); };
        DadosValorTitulo t;
        t.Valor = F("VALOR")->AsCurrency();
        t.Abatimento = F("ABATIMENTO")->AsCurrency();
        t.Multa = F("MULTA")->AsCurrency();
        t.MoraDiaria = F("VALOR_MORA_DIARIA")->AsCurrency();
        t.ValorJuros = F("VALOR_JUROS")->AsCurrency();
        t.Desconto = F("DESCONTO")->AsCurrency();
        t.DescontoPercentual = F("TIPO_DESCONTO")->AsString() != "V";
        t.DescontoDiario = F("DESCONTO_DIARIO")->AsCurrency();
        t.TaxaBoleto = F("TAXA_BOLETO")->AsCurrency();
        t.VencimentoOriginal = data("DATA_VENCIMENTO_ORIGINAL");
        t.DataDesconto = data("DATA_DESCONTO");
        // the receipt shows what was, or is, due: a settled title is valued on its settlement date
        const QDate dia = data("DATA_BAIXA").isValid() ? data("DATA_BAIXA") : hoje;
        ReciboPagar r;
        r.Numeros = F("NUMERO_TITULO")->AsString();
        r.Valor = t.Valor;
        r.Liquido = ValorLiquidoCalculado(t, dia);
        DadosValorTitulo semDescontos = t;
        semDescontos.Desconto = semDescontos.DescontoDiario = semDescontos.Abatimento = semDescontos.TaxaBoleto = Currency();
        r.Acrescimos = ValorLiquidoCalculado(semDescontos, dia) - t.Valor + t.TaxaBoleto;
        r.Descontos = r.Valor + r.Acrescimos - r.Liquido;
        r.Parte = F("PARTE")->AsString();
        r.Endereco = F("ENDERECO")->AsString();
        r.Cidade = F("CIDADE")->AsString();
        r.Uf = F("UF")->AsString();
        r.Cnpj = Cnpj(F("TIPO_PESSOA")->AsString(), F("CGC")->AsString());
        r.Fone = F("FONE")->AsString();
        r.Empresa = F("EMPRESA")->AsString();
        r.CidadeEmpresa = F("CIDADE_EMPRESA")->AsString();
        r.Vencimento = data("DATA_VENCIMENTO");
        recibos << r;
    }
    return recibos;
}

TReciboPagar::TReciboPagar(const QString &layout, QList<ReciboPagar> recibos, const QDate &data)
    : m_layout(layout), m_recibos(std::move(recibos)), m_data(data)
{
}

QPageLayout TReciboPagar::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TReciboPagar::DesenhaPagina(QPainter &painter, int pagina)
{
    DesenhaPadrao(painter, m_recibos[pagina]);
}

void TReciboPagar::DesenhaPadrao(QPainter &p, const ReciboPagar &r)
{
    p.setFont(erp::relatorio::FonteRelatorio(14, false));
    int y = 60;
    auto linha = [&](const QString &texto, int x = 60, int passo = 26) {
        p.drawText(x, y, texto);
        y += passo;
    };
    linha(QStringLiteral("R E C I B O"), 320, 40);
    linha(QStringLiteral("VALOR ..................... R$ ") + Moeda(r.Valor));
    linha(QStringLiteral("ACRÉSCIMOS.......... R$ ") + Moeda(r.Acrescimos));
    linha(QStringLiteral("DESCONTOS........... R$ ") + Moeda(r.Descontos));
    linha(QStringLiteral("LÍQUIDO................... R$ ") + Moeda(r.Liquido), 60, 40);
    linha(QStringLiteral("Recebemos de ") + r.Empresa.toUpper());
    linha(QStringLiteral("A Importância de : ") + ValorPorExtenso(r.Valor));
    linha(QStringLiteral("Referente a: ") + r.Numeros, 60, 40);
    linha(r.CidadeEmpresa.toUpper() + ", " + (r.Vencimento.isValid() ? DataPorExtenso(r.Vencimento) : QString()), 60, 40);
    linha(QStringLiteral("BANCO   AGENCIA   C/ CORRENTE"), 60, 40);
    linha(r.Parte);
    linha(r.Endereco);
    linha(r.Cidade + " " + r.Uf);
    linha(QStringLiteral("CNPJ/CPF: ") + r.Cnpj);
    linha(QStringLiteral("FONE: ") + r.Fone);
}

void ImprimeReciboPagar(const QList<qint64> &titulos, qint64 atual, TF_Titulo_Pagar_DataPagamento *dialogo)
{
    if (titulos.isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), mtInformation, {mbOK});
        return;
    }
    LimpaClausulaIn(0);
    for (qint64 t : titulos)
        InsereClausulaIn(0, t);
    const QString layout = RetornaConfiguracao(QStringLiteral("imprime_recibo_pagar")).toString();
    if (layout == "LAYOUT_B" || layout == "LAYOUT_C" || layout == "LAYOUT_D" || layout == "LAYOUT_E" || layout == "LAYOUT_F") {
        QPointer<TF_Titulo_Pagar_DataPagamento> proprio;
        if (!dialogo)
            dialogo = proprio = CreateForm<TF_Titulo_Pagar_DataPagamento>(Application);
        try {
            ImprimeReciboParte(layout, atual ? atual : titulos.first(), dialogo);
        } catch (...) {
            if (proprio)
                proprio->Free();
            throw;
        }
        if (proprio)
            proprio->Free();
        return;
    }
    const QDate hoje = DateTimeToQDate(DataHoraServidor());
    TReciboPagar relatorio(layout, LeRecibosPadrao(hoje), hoje);
    auto *preview = CreateForm<TF_Preview>(Application);
    try {
        preview->Execute(&relatorio);
    } catch (...) {
        preview->Free();
        throw;
    }
    preview->Free();
}
