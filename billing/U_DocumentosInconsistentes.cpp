#include "U_DocumentosInconsistentes.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Faturamento.h"
#include "UiTypes.h"

#include <QBoxLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

constexpr int ChaveRomaneiosListados = 99;

// The invoices of the desk's own billing of the company, with their electronic document; the
// counts and dates are taken over every listed row. Every block starts switched on; the caller
// switches off what the state does not ask for.
const char *const SqlDocumentos = R"(SELECT * FROM (
SELECT t.*,
       count(*) OVER () AS notas_fiscais,
       count(*) FILTER (WHERE t.impressa = 1) OVER () AS notas_impressas,
       min(t.data_romaneio) OVER () AS menor_data,
       max(t.data_romaneio) OVER () AS maior_data
  FROM (SELECT coalesce(md.codigo, mc.codigo) AS modelo, n.especie, n.serie,
               coalesce(nf.numero_documento, n.nota_saida) AS numero_documento, n.sequencial_romaneio,
               CAST(left(ds.descricao, 100) AS varchar(100)) AS situacao_nota,
               CAST(left(dfe.descricao, 100) AS varchar(100)) AS modo,
               CASE WHEN coalesce(nf.reentrega, 0) = 1 THEN 'Sim' ELSE 'Não' END AS reentrega,
               nf.codigo_entidade_dest, nf.nome_dest, n.data_emissao, r.data AS data_romaneio,
               CASE WHEN n.situacao IN ('C', 'R', 'I')
                      OR (n.situacao = 'G' AND coalesce(cp.gera_doc_sem_validade_fiscal, 0) <> 0) THEN 1 ELSE 0 END AS impressa
          FROM erp_mat.nota_saida n
          JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal
          JOIN erp_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido
          LEFT JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
          LEFT JOIN erp_fis.modelo_documento_efd md ON md.id_modelo_documento_efd = nf.id_modelo_documento_efd
          LEFT JOIN erp_fis.modelo_documento_efd mc ON mc.id_modelo_documento_efd = cp.id_modelo_documento_efd
          LEFT JOIN erp_ven.romaneio r ON r.sequencial_romaneio = n.sequencial_romaneio
          LEFT JOIN erp_ven.transportadora tr ON tr.sequencial_transportadora = n.sequencial_transportadora
          LEFT JOIN erp_nfe.descricao_situacao ds ON ds.situacao = nf.situacao
          LEFT JOIN erp_nfe.descricao_forma_emissao dfe ON dfe.forma_emissao = nf.forma_emissao
         WHERE n.origem = 'A' AND n.codigo_empresa = :CODIGO_EMPRESA
/*CRITERIO-DATA-SAIDA(I)*/ AND n.data_saida::date = :DATA_FATURAMENTO /*CRITERIO-DATA-SAIDA(F)*/
/*CRITERIO-EMISSAO-NORMAL(I)*/ AND nf.forma_emissao = 1 /*CRITERIO-EMISSAO-NORMAL(F)*/
/*CRITERIO-FATURADO(I)*/ AND p.situacao = 'F' /*CRITERIO-FATURADO(F)*/
/*CRITERIO-AUTORIZADO(I)*/ AND nf.situacao = 'A' /*CRITERIO-AUTORIZADO(F)*/
/*CRITERIO-DIGITACAO(I)*/ AND nf.situacao = 'D' /*CRITERIO-DIGITACAO(F)*/
/*CRITERIO-PROCESSAMENTO(I)*/ AND nf.situacao = 'P' /*CRITERIO-PROCESSAMENTO(F)*/
/*CRITERIO-CONTINGENCIA(I)*/ AND nf.situacao = 'P' /*CRITERIO-CONTINGENCIA(F)*/
/*CRITERIO-EMISSAO-CONTINGENCIA(I)*/ AND nf.forma_emissao IN (2, 3, 4, 5) /*CRITERIO-EMISSAO-CONTINGENCIA(F)*/
/*CRITERIO-CONTINGENCIA-ANTERIORES(I)*/ AND n.data_saida::date < :DATA_FATURAMENTO /*CRITERIO-CONTINGENCIA-ANTERIORES(F)*/
/*CRITERIO-DENEGADO(I)*/ AND nf.situacao = 'G' /*CRITERIO-DENEGADO(F)*/
/*CRITERIO-CANCELADA(I)*/ AND nf.situacao = 'C' /*CRITERIO-CANCELADA(F)*/
       ) t
) d
 WHERE 1 = 1
/*CRITERIO-FATURADO-02(I)*/ AND d.notas_impressas < d.notas_fiscais /*CRITERIO-FATURADO-02(F)*/
 ORDER BY d.numero_documento)";

}  // namespace

TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(QObject *AOwner, TF_Faturamento *desk)
    : TF_Consult_Form5(AOwner), m_desk(desk)
{
    SetName(QStringLiteral("F_DocumentosInconsistentes"));
    SetCaption(QStringLiteral("Documentos Inconsistentes"));
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);
    TraduzTextos();
    Q_DocumentosInconsistentes = new TQuery(QStringLiteral("Q_DocumentosInconsistentes"));
    Q_DocumentosInconsistentes->SQL.SetText(QString::fromUtf8(SqlDocumentos));
    DS_DocumentosInconsistentes = new TDataSource(Q_DocumentosInconsistentes);
    cxGrid1 = new TDBGrid(this, QStringLiteral("cxGrid1"));
    cxGrid1->SetDataSource(DS_DocumentosInconsistentes);
    cxGrid1->SetReadOnly(true);
    const std::pair<const char *, const char *> colunas[] = {
        {"MODELO", "Mod"}, {"ESPECIE", "Esp"}, {"SERIE", "Série"}, {"NUMERO_DOCUMENTO", "Documento"},
        {"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"SITUACAO_NOTA", "Situação"}, {"MODO", "Modo"}, {"REENTREGA", "Reentrega"},
        {"CODIGO_ENTIDADE_DEST", "Destinatário"}, {"NOME_DEST", "Razão Social"}, {"DATA_EMISSAO", "Emissão"}};
    for (const auto &[campo, titulo] : colunas)
        cxGrid1->AddColumn(QString::fromLatin1(campo), U(titulo));
    ClientLayout()->addWidget(cxGrid1, 1);
}

TF_DocumentosInconsistentes::~TF_DocumentosInconsistentes()
{
    cxGrid1->SetDataSource(nullptr);
    delete DS_DocumentosInconsistentes;
    delete Q_DocumentosInconsistentes;
}

void TF_DocumentosInconsistentes::TraduzTextos()
{
    TF_Consult_Form5::TraduzTextos();
    B_Localiza->SetCaption(QStringLiteral("Exibir Notas"));
    B_Localiza->SetHint(QStringLiteral("Exibir as notas inconsistentes na tela principal"));
}

const QStringList &TF_DocumentosInconsistentes::Criterios()
{
    static const QStringList todos = {
        QStringLiteral("CRITERIO-DATA-SAIDA"),         QStringLiteral("CRITERIO-EMISSAO-NORMAL"),
        QStringLiteral("CRITERIO-FATURADO"),           QStringLiteral("CRITERIO-FATURADO-02"),
        QStringLiteral("CRITERIO-AUTORIZADO"),         QStringLiteral("CRITERIO-DIGITACAO"),
        QStringLiteral("CRITERIO-PROCESSAMENTO"),      QStringLiteral("CRITERIO-CONTINGENCIA"),
        QStringLiteral("CRITERIO-CONTINGENCIA-ANTERIORES"), QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"),
        QStringLiteral("CRITERIO-DENEGADO"),           QStringLiteral("CRITERIO-CANCELADA")};
    return todos;
}

QStringList TF_DocumentosInconsistentes::CriteriosDoEstado(const QString &estado)
{
    const QString data = QStringLiteral("CRITERIO-DATA-SAIDA"), normal = QStringLiteral("CRITERIO-EMISSAO-NORMAL");
    const QStringList contingencia = {QStringLiteral("CRITERIO-CONTINGENCIA"), QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"),
                                      QStringLiteral("CRITERIO-PROCESSAMENTO")};
    if (estado == QLatin1String("F"))
        return {data, normal};
    if (estado == QLatin1String("A"))
        return {data, normal, QStringLiteral("CRITERIO-AUTORIZADO")};
    if (estado == QLatin1String("DI"))
        return {data, normal, QStringLiteral("CRITERIO-DIGITACAO")};
    if (estado == QLatin1String("P"))
        return {data, normal, QStringLiteral("CRITERIO-PROCESSAMENTO")};
    if (estado == QLatin1String("CO"))
        return QStringList{data} + contingencia;
    if (estado == QLatin1String("COA"))
        return QStringList{QStringLiteral("CRITERIO-CONTINGENCIA-ANTERIORES")} + contingencia;
    if (estado == QLatin1String("D"))
        return {data, normal, QStringLiteral("CRITERIO-DENEGADO")};
    if (estado == QLatin1String("C"))
        return {data, normal, QStringLiteral("CRITERIO-CANCELADA")};
    return {};
}

void TF_DocumentosInconsistentes::B_LocalizaClick(TObject *Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    LimpaClausulaIn(ChaveRomaneiosListados);
    QVariant menor, maior;
    if (Q_DocumentosInconsistentes->Active() && !Q_DocumentosInconsistentes->IsEmpty()) {
        for (Q_DocumentosInconsistentes->First(); !Q_DocumentosInconsistentes->Eof(); Q_DocumentosInconsistentes->Next()) {
            const QVariant romaneio = Q_DocumentosInconsistentes->FieldByName("SEQUENCIAL_ROMANEIO")->AsVariant();
            if (!romaneio.isNull())
                InsereClausulaIn(ChaveRomaneiosListados, QVariant(romaneio.toLongLong()));
        }
        Q_DocumentosInconsistentes->First();
        menor = Q_DocumentosInconsistentes->FieldByName("MENOR_DATA")->AsVariant();
        maior = Q_DocumentosInconsistentes->FieldByName("MAIOR_DATA")->AsVariant();
    }
    if (m_desk) {
        for (TCheckBox *c : {m_desk->cbPendentes, m_desk->cbAptosFaturar, m_desk->cbFaturados, m_desk->cbAutorizados})
            c->SetChecked(true);
        m_desk->exibindoNotasPaineis = 1;
        m_desk->B_LocalizaClick(m_desk->B_Localiza);
        m_desk->exibindoNotasPaineis = 1;
        if (!menor.isNull())
            m_desk->DataInicial->SetDate(QDateToDateTime(menor.toDate()));
        if (!maior.isNull())
            m_desk->DataFinal->SetDate(QDateToDateTime(maior.toDate()));
    }
    Close();
}

void ExibeDocumentosPainel(TF_Faturamento *desk, const QString &estado)
{
    auto *f = CreateForm<TF_DocumentosInconsistentes>(nullptr, desk);
    try {
        f->Q_DocumentosInconsistentes->Close();
        HabilitaCriteriosSQL(f->Q_DocumentosInconsistentes, TF_DocumentosInconsistentes::Criterios(), false);
        HabilitaCriteriosSQL(f->Q_DocumentosInconsistentes, TF_DocumentosInconsistentes::CriteriosDoEstado(estado), true);
        f->Q_DocumentosInconsistentes->ParamByName("DATA_FATURAMENTO")->SetAsDate(desk->AdrockDateTimeEdit3->Date());
        f->Q_DocumentosInconsistentes->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(desk->EmpresaCombo());
        f->Q_DocumentosInconsistentes->Open();
        if (f->Q_DocumentosInconsistentes->IsEmpty()) {
            MessageDlg(QStringLiteral("Sem dados para exibir!"), mtInformation, {mbOK});
        } else {
            f->ShowModal();
        }
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
}
