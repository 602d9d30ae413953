#include "U_Recibo_Cheque.h"

#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Cheque_Leiaute.h"
#include "U_ERP_Consultas.h"
#include "U_Relatorios_Cheque_p.h"

using namespace cheques::relatorio;

namespace {

const char *const kRecibo =
    "SELECT m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data,"
    "       sum(p.valor_bruto) AS valor_bruto, sum(p.acrescimo1) AS acrescimo1, sum(p.acrescimo2) AS acrescimo2,"
    "       sum(p.desconto1) AS desconto1, sum(p.desconto2) AS desconto2, sum(p.valor_liquido) AS valor_liquido,"
    "       m.valor AS liquido, erp_fin.descricao_titulo(t.sequencial_titulo_pagar) AS razao_social,"
    "       trim(coalesce(f.endereco, '') || ' ' || coalesce(f.numero, '')) AS endereco, f.uf, f.cidade, f.cgc,"
    "       emp.razao_social AS razao_social_empresa, emp.cidade AS cidade_empresa,"
    "       erp_fin.f_titulos_pagos_cheque(m.sequencial_movimento_bancario) AS relacao_titulos,"
    "       b.codigo_banco || ' - ' || b.nome AS nome_banco,"
    "       a1.descricao AS descricao_acrescimo1, a2.descricao AS descricao_acrescimo2,"
    "       d1.descricao AS descricao_desconto1, d2.descricao AS descricao_desconto2"
    "  FROM erp_fin.movimento_bancario m"
    "  JOIN erp_fin.pagamento_titulo p ON p.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
    "  LEFT JOIN erp_fis.conta_contabil a1 ON a1.codigo_conta_contabil = p.conta_acrescimo1"
    "  LEFT JOIN erp_fis.conta_contabil a2 ON a2.codigo_conta_contabil = p.conta_acrescimo2"
    "  LEFT JOIN erp_fis.conta_contabil d1 ON d1.codigo_conta_contabil = p.conta_desconto1"
    "  LEFT JOIN erp_fis.conta_contabil d2 ON d2.codigo_conta_contabil = p.conta_desconto2"
    "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
    "  LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
    "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"
    "  JOIN erp_fis.empresa emp ON emp.codigo_empresa = t.codigo_empresa"
    "  JOIN erp_fin.conta_corrente c ON c.sequencial_conta_corrente = m.sequencial_conta_corrente"
    "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco"
    " WHERE ((coalesce(e.codigo_especie, ' ') <> 'REC' AND coalesce(t.origem, ' ') <> 'F') OR t.origem = 'F')"
    "   AND p.sequencial_titulo_pagar > 0"
    "   AND t.codigo_empresa = :empresa"
    "   AND m.sequencial_conta_corrente = :conta"
    "   AND (:obrigatorio_banco <> 1 OR t.codigo_banco IS NOT NULL)"
    "   AND m.sequencial_movimento_bancario = ANY(string_to_array(:chaves, ',')::integer[])"
    " GROUP BY m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data, m.valor,"
    "          erp_fin.descricao_titulo(t.sequencial_titulo_pagar), f.endereco, f.numero, f.uf, f.cidade, f.cgc,"
    "          emp.razao_social, emp.cidade, b.codigo_banco, b.nome, a1.descricao, a2.descricao, d1.descricao, d2.descricao"
    " UNION"
    " SELECT m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data,"
    "        m.valor, 0, 0, 0, 0, m.valor, m.valor, m.nominal, NULL, NULL, NULL, NULL,"
    "        emp.razao_social, emp.cidade,"
    "        erp_fin.f_titulos_pagos_cheque(m.sequencial_movimento_bancario),"
    "        b.codigo_banco || ' - ' || b.nome, NULL, NULL, NULL, NULL"
    "  FROM erp_fin.movimento_bancario m"
    "  JOIN erp_fis.empresa emp ON emp.codigo_empresa = :empresa"
    "  JOIN erp_fin.conta_corrente c ON c.sequencial_conta_corrente = m.sequencial_conta_corrente"
    "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco"
    " WHERE m.sequencial_conta_corrente = :conta"
    "   AND m.sequencial_movimento_bancario = ANY(string_to_array(:chaves, ',')::integer[])"
    "   AND NOT EXISTS (SELECT 1 FROM erp_fin.pagamento_titulo x"
    "                    WHERE x.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
    "                      AND x.sequencial_titulo_pagar > 0)"
    " ORDER BY 3, 4, 12";

const QString kMascara = QStringLiteral("##,###,##0.00");

}  // namespace

TF_Recibo_Cheque::TF_Recibo_Cheque(QObject *AOwner) : TQuickRep(AOwner)
{
    setObjectName(QStringLiteral("F_Recibo_Cheque"));
    ReportTitle = QStringLiteral("Recibo");
    Q_Recibo = new TQuery(QStringLiteral("Q_Recibo"));
    Q_Linhas = new TQuery(QStringLiteral("Q_Linhas"));
    DataSet = Q_Linhas;

    QRBand1 = AddBand(rbDetail, 540, QStringLiteral("QRBand1"));
    const int w = QRBand1->Width();
    Rotulo(QRBand1, 0, 10, w, QStringLiteral("R E C I B O"), true, taCenter)->Font.setPixelSize(20);
    Rotulo(QRBand1, 0, 50, 140, QStringLiteral("NUMERO DO CHEQUE:"), true);
    Campo(QRBand1, 145, 50, 150, QStringLiteral("DOCUMENTO"));
    Rotulo(QRBand1, 0, 70, 50, QStringLiteral("Banco: "), true);
    Campo(QRBand1, 55, 70, 400, QStringLiteral("NOME_BANCO"));
    const struct {
        const char *rotulo, *campo;
    } valores[] = {{"VALOR............... R$", "VALOR_BRUTO"}, {"ACRÉSCIMOS.......... R$", "ACRESCIMO1"},
                   {".....................R$", "ACRESCIMO2"},  {"DESCONTOS........... R$", "DESCONTO1"},
                   {".....................R$", "DESCONTO2"},   {"LÍQUIDO............. R$", "VALOR_LIQUIDO"}};
    int top = 100;
    for (const auto &v : valores) {
        Rotulo(QRBand1, w - 330, top, 200, QString::fromUtf8(v.rotulo));
        Campo(QRBand1, w - 125, top, 120, QLatin1String(v.campo), taRightJustify);
        top += 18;
    }
    Campo(QRBand1, 0, 220, w, QStringLiteral("RECEBEMOS"));
    Rotulo(QRBand1, 0, 250, 130, QStringLiteral("A Importância de :"), true);
    Campo(QRBand1, 135, 250, w - 135, QStringLiteral("EXTENSO"));
    Rotulo(QRBand1, 0, 290, 90, QStringLiteral("Referente a:"), true);
    Campo(QRBand1, 95, 290, w - 95, QStringLiteral("RELACAO_TITULOS"));
    Campo(QRBand1, 0, 330, w, QStringLiteral("DATA_EXTENSO"), taRightJustify);
    auto *linha = QRBand1->AddPrintable<TQRShape>();
    linha->Left = w / 2 - 150;
    linha->Top = 400;
    linha->Width = 300;
    linha->Height = 2;
    Campo(QRBand1, 0, 405, w, QStringLiteral("RAZAO_SOCIAL"), taCenter);
    Campo(QRBand1, 0, 423, w, QStringLiteral("ENDERECO"), taCenter);
    Campo(QRBand1, 0, 441, w, QStringLiteral("CIDADE_UF"), taCenter);
    Rotulo(QRBand1, w / 2 - 150, 459, 70, QStringLiteral("CNPJ/CPF"));
    Campo(QRBand1, w / 2 - 75, 459, 250, QStringLiteral("CGC"));

    BeforePrint = [this](TQuickRep *) { F_Recibo_ChequeBeforePrint(); };
}

TF_Recibo_Cheque::~TF_Recibo_Cheque()
{
    DataSet = nullptr;
    delete Q_Recibo;
    delete Q_Linhas;
}

void TF_Recibo_Cheque::Monta(const QList<qint64> &movimentos, qint64 empresa, qint64 conta)
{
    m_movimentos = movimentos;
    m_empresa = empresa;
    m_conta = conta;
    F_Recibo_ChequeBeforePrint();
}

void TF_Recibo_Cheque::F_Recibo_ChequeBeforePrint()
{
    Q_Recibo->Close();
    Q_Recibo->SQL.SetText(QString::fromLatin1(kRecibo));
    Q_Recibo->ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(m_empresa);
    Q_Recibo->ParamByName(QStringLiteral("conta"))->SetAsLargeInt(m_conta);
    Q_Recibo->ParamByName(QStringLiteral("chaves"))->SetAsString(ListaChaves(m_movimentos));
    const QVariant obrigatorio = RetornaConfiguracao(QStringLiteral("obrigatorio_banco_pagar"));
    Q_Recibo->ParamByName(QStringLiteral("obrigatorio_banco"))->SetAsInteger(obrigatorio.isNull() ? 0 : obrigatorio.toInt());
    Q_Recibo->Open();

    CriaTabela(*Q_Linhas, {QStringLiteral("DOCUMENTO"), QStringLiteral("NOME_BANCO"), QStringLiteral("VALOR_BRUTO"),
                           QStringLiteral("ACRESCIMO1"), QStringLiteral("ACRESCIMO2"), QStringLiteral("DESCONTO1"),
                           QStringLiteral("DESCONTO2"), QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("RECEBEMOS"),
                           QStringLiteral("EXTENSO"), QStringLiteral("RELACAO_TITULOS"), QStringLiteral("DATA_EXTENSO"),
                           QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE_UF"),
                           QStringLiteral("CGC")});
    auto s = [&](const char *campo) { return Q_Recibo->FieldByName(QLatin1String(campo))->AsString(); };
    auto v = [&](const char *campo) { return FormatFloat(kMascara, Q_Recibo->FieldByName(QLatin1String(campo))->AsFloat()); };
    for (Q_Recibo->First(); !Q_Recibo->Eof(); Q_Recibo->Next()) {
        const QString data = FormatDateTime(QStringLiteral("dd/mm/yyyy"), Q_Recibo->FieldByName(QStringLiteral("data"))->AsDateTime());
        const QString cidade = s("cidade");
        const QString uf = s("uf");
        Linha(*Q_Linhas,
              {s("documento"), s("nome_banco"), v("valor_bruto"), v("acrescimo1"), v("acrescimo2"), v("desconto1"),
               v("desconto2"), v("valor_liquido"), QStringLiteral("Recebemos de ") + s("razao_social_empresa").toUpper(),
               cheques::ExtensoMaiusculo(Q_Recibo->FieldByName(QStringLiteral("liquido"))->AsFloat()),
               s("relacao_titulos"),
               s("cidade_empresa").toUpper() + QStringLiteral(", ") + data.left(2) + QStringLiteral(" de ")
                   + cheques::NomeMesMaiusculo(data.mid(3, 2).toInt()) + QStringLiteral(" de ") + data.mid(6, 4),
               s("razao_social"), s("endereco"), uf.isEmpty() ? cidade : cidade + QStringLiteral(" - ") + uf, s("cgc")});
    }
    Q_Linhas->First();
}
