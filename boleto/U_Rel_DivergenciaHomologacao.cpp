#include "U_Rel_DivergenciaHomologacao.h"

#include "TField.h"
#include "TQuery.h"

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QObject *AOwner) : TF_Relatorio_Default(AOwner)
{
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    ReportTitle = QStringLiteral("Divergências Homologação Boleto");
    QRLabel1->Caption = ReportTitle;
    Q_DivergenciaHomologacaoBoleto = new TQuery(QStringLiteral("Q_DivergenciaHomologacaoBoleto"));
    // Only the checking user's rows: concurrent checks keep their own divergences.
    Q_DivergenciaHomologacaoBoleto->SQL.SetText(QStringLiteral(
        "SELECT d.campo_alterado, d.valor_antigo, d.valor_novo,"
        "       d.id_especie_cobranca || ' - ' || coalesce(ec.descricao, '') AS especie_cobranca_descricao,"
        "       '(' || erp.codigo_empresa_texto(coalesce(e.codigo_empresa, t.codigo_empresa)) || ')' || coalesce(e.razao_social, '')"
        "         AS razao_social,"
        "       cc.codigo_banco || ' - ' || coalesce(b.nome, '') AS banco_descricao,"
        "       cc.codigo_agencia || ' - ' || coalesce(a.nome, '') AS agencia_descricao,"
        "       coalesce(cc.numero_conta, '') || '-' || coalesce(cc.digito, '') || ' - ' || coalesce(cc.nome, '')"
        "         AS conta_descricao"
        "  FROM erp_fin.divergencia_homologacao_boleto d"
        "  LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = d.sequencial_conta_corrente"
        "  LEFT JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = d.sequencial_titulo_receber"
        "  LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
        "  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = d.id_especie_cobranca"
        "  LEFT JOIN erp_fin.agencia a ON a.codigo_banco = cc.codigo_banco AND a.codigo_agencia = cc.codigo_agencia"
        "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = cc.codigo_banco"
        " WHERE d.usuario = upper(session_user)"
        " ORDER BY d.campo_alterado"));
    TQRBand *cab = AddBand(rbPageHeader, 90, QStringLiteral("QRB_Conta"));
    auto rotulo = [](TQRBand *b, const QString &t, int left, int top, int largura) {
        auto *l = b->AddPrintable<TQRLabel>();
        l->Caption = t;
        l->Left = left;
        l->Top = top;
        l->Width = largura;
        return l;
    };
    int top = 0;
    for (TQRLabel **l : {&QRL_Empresa, &QRL_Banco, &QRL_Agencia, &QRL_Conta, &QRL_Especie}) {
        *l = rotulo(cab, {}, 0, top, 600);
        top += 17;
    }
    TQRBand *colunas = AddBand(rbColumnHeader, 20, QStringLiteral("ColumnHeaderBand1"));
    TQRBand *detalhe = AddBand(rbDetail, 17, QStringLiteral("DetailBand1"));
    struct Col { const char *titulo, *campo; int left, largura; };
    const Col cols[] = {{"Campo Alterado", "CAMPO_ALTERADO", 0, 200},
                        {"Valor Antigo", "VALOR_ANTIGO", 210, 250},
                        {"Valor Novo", "VALOR_NOVO", 470, 250}};
    for (const Col &c : cols) {
        auto *t = rotulo(colunas, QString::fromUtf8(c.titulo), c.left, 0, c.largura);
        t->Font.setBold(true);
        auto *d = detalhe->AddPrintable<TQRDBText>();
        d->DataField = QString::fromLatin1(c.campo);
        d->Left = c.left;
        d->Width = c.largura;
    }
}

TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() { delete Q_DivergenciaHomologacaoBoleto; }

bool TF_Rel_DivergenciaHomologacao::Monta()
{
    TQuery *q = Q_DivergenciaHomologacaoBoleto;
    q->Close();
    q->Open();
    DataSet = q;
    auto campo = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString(); };
    QRL_Empresa->Caption = QStringLiteral("Empresa: ") + campo("RAZAO_SOCIAL");
    QRL_Banco->Caption = QStringLiteral("Banco: ") + campo("BANCO_DESCRICAO");
    QRL_Agencia->Caption = QStringLiteral("Agência: ") + campo("AGENCIA_DESCRICAO");
    QRL_Conta->Caption = QStringLiteral("Conta Corrente: ") + campo("CONTA_DESCRICAO");
    QRL_Especie->Caption = QStringLiteral("Espécie Cobrança: ") + campo("ESPECIE_COBRANCA_DESCRICAO");
    return !q->IsEmpty();
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao()
{
    struct Fecha {
        TQuery *q;
        ~Fecha() { q->Close(); }
    } fecha{Q_DivergenciaHomologacaoBoleto};
    Monta();
    Preview();
}
