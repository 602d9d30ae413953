#include "U_Rel_Cheque_Emitido.h"

#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Relatorios_Cheque_p.h"

using namespace cheques::relatorio;

namespace {

const char *const kRelatorio =
    "SELECT m.documento,"
    "       CASE WHEN t.codigo_cliente IS NOT NULL THEN cl.codigo_conta_contabil ELSE f.codigo_conta_contabil END"
    "         AS codigo_conta_contabil,"
    "       CASE WHEN t.codigo_fornecedor IS NULL OR t.codigo_fornecedor = 0 THEN cl.razao_social ELSE f.razao_social END"
    "         AS razao_social_fornecedor,"
    "       CASE WHEN t.codigo_fornecedor IS NULL OR t.codigo_fornecedor = 0 THEN t.codigo_cliente ELSE t.codigo_fornecedor END"
    "         AS codigo_fornecedor,"
    "       m.nominal, p.valor_liquido AS valor, t.sequencial_titulo_pagar, t.numero_titulo, t.numero_titulo_banco,"
    "       t.data_vencimento, m.data"
    "  FROM erp_fin.movimento_bancario m"
    "  JOIN erp_fin.pagamento_titulo p ON p.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
    "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
    "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"
    "  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
    " WHERE m.sequencial_movimento_bancario = ANY(string_to_array(:chaves, ',')::integer[])"
    " UNION"
    " SELECT m.documento, 0, m.nominal, 0, m.nominal, m.valor, 0, NULL, NULL, NULL, m.data"
    "  FROM erp_fin.movimento_bancario m"
    " WHERE m.sequencial_movimento_bancario = ANY(string_to_array(:chaves, ',')::integer[])"
    "   AND NOT EXISTS (SELECT 1 FROM erp_fin.pagamento_titulo x"
    "                    WHERE x.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
    "                      AND x.sequencial_titulo_pagar > 0)"
    " ORDER BY 11, 4, 1, 8";

const QString kMascara = QStringLiteral("###,###,##0.00");

// Columns of the page: left and width.
constexpr int kConta = 0, kTitulo = 75, kTituloBanco = 160, kData = 255, kCheque = 325, kFavorecido = 395,
              kValor = 600;

}  // namespace

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido(QObject *AOwner) : TF_Relatorio_Default(AOwner)
{
    setObjectName(QStringLiteral("F_Rel_Cheque_Emitido"));
    ReportTitle = QStringLiteral("Relação Cheques Emitidos");
    QRLabel1->Caption = ReportTitle;
    QRBand4->Enabled = false;
    Q_Relatorio = new TQuery(QStringLiteral("Q_Relatorio"));
    Q_Linhas = new TQuery(QStringLiteral("Q_Linhas"));
    DataSet = Q_Linhas;

    auto *cabecalho = AddBand(rbColumnHeader, 38, QStringLiteral("QRBand3"));
    QRLabel_Banco = Rotulo(cabecalho, 0, 0, 500, QString(), true);
    const int largura = cabecalho->Width();
    Rotulo(cabecalho, kConta, 20, 70, QStringLiteral("Cta. Contabil"), true, taRightJustify);
    Rotulo(cabecalho, kTitulo, 20, 80, QStringLiteral("No. Título"), true);
    Rotulo(cabecalho, kTituloBanco, 20, 90, QStringLiteral("No. Tit. Banco"), true);
    Rotulo(cabecalho, kData, 20, 65, QStringLiteral("Data"), true);
    Rotulo(cabecalho, kCheque, 20, 65, QStringLiteral("Cheque"), true);
    Rotulo(cabecalho, kFavorecido, 20, 200, QStringLiteral("Favorecido"), true);
    Rotulo(cabecalho, kValor, 20, largura - kValor, QStringLiteral("Valor"), true, taRightJustify);

    auto *detalhe = AddBand(rbDetail, 17, QStringLiteral("QRBand1"));
    auto italico = [](TQRPrintable *p) { p->Font.setItalic(true); };
    italico(Campo(detalhe, 0, 0, 70, QStringLiteral("GRUPO")));
    italico(Campo(detalhe, kTitulo, 0, 400, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")));
    Campo(detalhe, kConta, 0, 70, QStringLiteral("CODIGO_CONTA_CONTABIL"), taRightJustify);
    Campo(detalhe, kTitulo, 0, 80, QStringLiteral("NUMERO_TITULO"));
    Campo(detalhe, kTituloBanco, 0, 90, QStringLiteral("NUMERO_TITULO_BANCO"));
    Campo(detalhe, kData, 0, 65, QStringLiteral("DATA"));
    Campo(detalhe, kCheque, 0, 65, QStringLiteral("DOCUMENTO"));
    Campo(detalhe, kFavorecido, 0, 200, QStringLiteral("NOMINAL"));
    Campo(detalhe, kValor, 0, largura - kValor, QStringLiteral("VALOR"), taRightJustify);
    italico(Campo(detalhe, kValor, 0, largura - kValor, QStringLiteral("SOMA_GRUPO"), taRightJustify));

    auto *sumario = AddBand(rbSummary, 24, QStringLiteral("QRBand5"));
    QRLabel_Total = Rotulo(sumario, kValor - 100, 4, largura - kValor + 100, QString(), true, taRightJustify);

    auto logotipo = BeforePrint;
    BeforePrint = [this, logotipo](TQuickRep *r) {
        if (logotipo)
            logotipo(r);
        QRBand2BeforePrint();
    };
}

TF_Rel_Cheque_Emitido::~TF_Rel_Cheque_Emitido()
{
    DataSet = nullptr;
    delete Q_Relatorio;
    delete Q_Linhas;
}

void TF_Rel_Cheque_Emitido::QRBand2BeforePrint()
{
    QRLabel_Banco->Caption = QStringLiteral("Banco: ") + nomeBanco;
}

void TF_Rel_Cheque_Emitido::SetFontSize(int pontos)
{
    TamanhoFonte(this, pontos);
}

void TF_Rel_Cheque_Emitido::Monta(const QList<qint64> &movimentos, const QString &banco)
{
    nomeBanco = banco;
    Q_Relatorio->Close();
    Q_Relatorio->SQL.SetText(QString::fromLatin1(kRelatorio));
    Q_Relatorio->ParamByName(QStringLiteral("chaves"))->SetAsString(ListaChaves(movimentos));
    Q_Relatorio->Open();

    CriaTabela(*Q_Linhas, {QStringLiteral("GRUPO"), QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"),
                           QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("NUMERO_TITULO"),
                           QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("DATA"), QStringLiteral("DOCUMENTO"),
                           QStringLiteral("NOMINAL"), QStringLiteral("VALOR"), QStringLiteral("SOMA_GRUPO")});
    m_total = 0;
    double soma = 0;
    bool grupoAberto = false;
    QString fornecedor;
    auto fechaGrupo = [&] {
        if (grupoAberto)
            Linha(*Q_Linhas, {{}, {}, {}, {}, {}, {}, {}, {}, {}, FormatFloat(kMascara, soma)});
    };
    auto s = [&](const char *campo) { return Q_Relatorio->FieldByName(QLatin1String(campo))->AsString(); };
    for (Q_Relatorio->First(); !Q_Relatorio->Eof(); Q_Relatorio->Next()) {
        const QString codigo = s("codigo_fornecedor");
        if (!grupoAberto || codigo != fornecedor) {
            fechaGrupo();
            Linha(*Q_Linhas, {QStringLiteral("Fornecedor"), s("razao_social_fornecedor")});
            fornecedor = codigo;
            grupoAberto = true;
            soma = 0;
        }
        const double valor = Q_Relatorio->FieldByName(QStringLiteral("valor"))->AsFloat();
        soma += valor;
        m_total += valor;
        const TField *data = Q_Relatorio->FieldByName(QStringLiteral("data"));
        Linha(*Q_Linhas, {{}, {}, s("codigo_conta_contabil"), s("numero_titulo"), s("numero_titulo_banco"),
                          data->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), data->AsDateTime()),
                          s("documento"), s("nominal"), FormatFloat(kMascara, valor), {}});
    }
    fechaGrupo();
    QRLabel_Total->Caption = FormatFloat(kMascara, m_total);
    Q_Linhas->First();
}
