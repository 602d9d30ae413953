#include "U_Faturamento_Detalhe_RomaneioCompPagFrete.h"

#include "DBCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Consultas.h"
#include "U_FreteRomaneio.h"

#include <QFormLayout>
#include <QRegularExpression>

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

void Recusa(const QString &mensagem)
{
    if (!mensagem.isEmpty()) {
        MessageDlg(mensagem, mtError, {mbOK});
        Abort();
    }
}

// Runs one of the base form's three actions on the dialog, frees it and re-opens the list,
// also when the action raised.
template <class Dialogo, class Acao>
void ComDialogo(QObject *owner, TDataSource *ds, Acao acao, const std::function<void()> &reabre)
{
    auto *f = new Dialogo(owner, ds);
    try {
        acao(f);
    } catch (...) {
        f->Free();
        reabre();
        throw;
    }
    f->Free();
    reabre();
}
}  // namespace

// ---- component dialog --------------------------------------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioCompPagFrete::TF_Faturamento_Detalhe_RomaneioCompPagFrete(QObject *AOwner,
                                                                                         TDataSource *DS_Componentes)
    : TF_DetailGrid5(AOwner), m_ds(DS_Componentes)
{
    SetName(QStringLiteral("F_Faturamento_Detalhe_RomaneioCompPagFrete"));
    SetCaption(QStringLiteral("Detalhes Componentes do Pagamento do Frete"));
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    Q_Tipo = new TQuery(QStringLiteral("Q_Tipo"));
    Q_Tipo->SQL.SetText(QStringLiteral(
        "SELECT codigo, descricao, codigo || ' - ' || descricao AS codigo_descricao"
        " FROM erp_fis.v_tipo_componente_frete ORDER BY codigo"));
    DBLK_Tipo = new TDBLookupComboBox(painel, QStringLiteral("DBLK_Tipo"));
    DBLK_Tipo->SetDataSource(DS_Componentes);
    DBLK_Tipo->SetDataField(QStringLiteral("TIPO_COMPONENTE"));
    DBLK_Tipo->SetListSource(new TDataSource(Q_Tipo));
    DBLK_Tipo->SetKeyField(QStringLiteral("CODIGO"));
    DBLK_Tipo->SetListField(QStringLiteral("CODIGO_DESCRICAO"));
    f->addRow(QStringLiteral("Tipo"), DBLK_Tipo);
    // The combo writes the chosen key first (its own connection), then the close-up runs.
    connect(DBLK_Tipo, &QComboBox::activated, this, [this](int) { DBLK_TipoCloseUp(); });
    DBEValorComponente = new TDBEdit(painel, QStringLiteral("DBEValorComponente"));
    DBEValorComponente->SetDataSource(DS_Componentes);
    DBEValorComponente->SetDataField(QStringLiteral("VALOR_COMPONENTE"));
    f->addRow(QStringLiteral("Valor"), DBEValorComponente);
    DBEDescricao = new TDBEdit(painel, QStringLiteral("DBEDescricao"));
    DBEDescricao->SetDataSource(DS_Componentes);
    DBEDescricao->SetDataField(QStringLiteral("DESCRICAO"));
    DBEDescricao->SetMaxLength(60);
    DBEDescricao->SetEnabled(false);
    f->addRow(U("Descrição"), DBEDescricao);
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = DBLK_Tipo;
}

TF_Faturamento_Detalhe_RomaneioCompPagFrete::~TF_Faturamento_Detalhe_RomaneioCompPagFrete()
{
    delete DBLK_Tipo->ListSource();
    delete Q_Tipo;
}

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::FormShow(TObject *Sender)
{
    Q_Tipo->Close();
    Q_Tipo->Open();
    DBLK_TipoCloseUp();
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::DBLK_TipoCloseUp()
{
    TDataSet *d = m_ds->DataSet();
    const bool livre = d && d->Active() &&
                       d->FieldByName(QStringLiteral("TIPO_COMPONENTE"))->AsString().trimmed() == QStringLiteral("99");
    DBEDescricao->SetEnabled(livre);
    DBEDescricao->SetColor(livre ? clWindow : clMenu);
    if (!livre && d && (d->State() == dsEdit || d->State() == dsInsert) &&
        !d->FieldByName(QStringLiteral("DESCRICAO"))->IsNull())
        d->FieldByName(QStringLiteral("DESCRICAO"))->Clear();
}

// ---- instalment dialog -------------------------------------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(QObject *AOwner,
                                                                                         TDataSource *DS_Parcelas)
    : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Detalhe_RomaneioInfoPagPrazo"));
    SetCaption(U("Detalhes Informações do Pagamento a Prazo"));
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    DBDE_DataVencimento = new TDBDateEdit(painel, QStringLiteral("DBDE_DataVencimento"));
    DBDE_DataVencimento->SetDataSource(DS_Parcelas);
    DBDE_DataVencimento->SetDataField(QStringLiteral("DATA_VENCIMENTO"));
    f->addRow(QStringLiteral("Data Vencimento"), DBDE_DataVencimento);
    // The date goes into the row as soon as it is complete (or emptied), not only on leaving the edit.
    connect(DBDE_DataVencimento, &QLineEdit::textChanged, this, [DS_Parcelas](const QString &texto) {
        TDataSet *d = DS_Parcelas->DataSet();
        if (!d || (d->State() != dsEdit && d->State() != dsInsert))
            return;
        TField *campo = d->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
        const bool vazio = !texto.contains(QRegularExpression(QStringLiteral("\\d")));
        const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (vazio && !campo->IsNull())
            campo->Clear();
        else if (data.isValid() && (campo->IsNull() || DateTimeToQDate(campo->AsDateTime()) != data))
            campo->SetAsDateTime(QDateToDateTime(data));
    });
    DBEValorParcela = new TDBEdit(painel, QStringLiteral("DBEValorParcela"));
    DBEValorParcela->SetDataSource(DS_Parcelas);
    DBEValorParcela->SetDataField(QStringLiteral("VALOR_PARCELA"));
    f->addRow(QStringLiteral("Valor Parcela"), DBEValorParcela);
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = DBDE_DataVencimento;
}

// ---- the payment's components and instalments --------------------------------------------------------------

namespace romaneio {

DetalhesPagamentoFrete::DetalhesPagamentoFrete()
{
    Q_ComponentesPagFrete = new TQuery(QStringLiteral("Q_ComponentesPagFrete"));
    Q_ComponentesPagFrete->SQL.SetText(QStringLiteral(
        "SELECT c.id_rom_componentes_pag_frete, c.id_romaneio_pagamento_frete, c.tipo_componente, c.valor_componente,"
        " c.descricao, t.codigo || ' - ' || t.descricao AS descritivo"
        " FROM erp_fis.rom_componentes_pag_frete c"
        " LEFT JOIN erp_fis.v_tipo_componente_frete t ON t.codigo = c.tipo_componente"
        " WHERE c.id_romaneio_pagamento_frete = :ID_PAGAMENTO_FRETE ORDER BY c.id_rom_componentes_pag_frete"));
    m_updComponentes = new TUpdateSQL();
    m_updComponentes->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_fis.rom_componentes_pag_frete (id_rom_componentes_pag_frete, id_romaneio_pagamento_frete,"
        " tipo_componente, valor_componente, descricao) VALUES (:ID_ROM_COMPONENTES_PAG_FRETE,"
        " :ID_ROMANEIO_PAGAMENTO_FRETE, :TIPO_COMPONENTE, :VALOR_COMPONENTE, :DESCRICAO)"));
    m_updComponentes->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_fis.rom_componentes_pag_frete SET tipo_componente = :TIPO_COMPONENTE,"
        " valor_componente = :VALOR_COMPONENTE, descricao = :DESCRICAO"
        " WHERE id_rom_componentes_pag_frete = :OLD_ID_ROM_COMPONENTES_PAG_FRETE"));
    m_updComponentes->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_fis.rom_componentes_pag_frete WHERE id_rom_componentes_pag_frete = :OLD_ID_ROM_COMPONENTES_PAG_FRETE"));
    Q_ComponentesPagFrete->SetCachedUpdates(true);
    Q_ComponentesPagFrete->SetUpdateObject(m_updComponentes);
    Q_ComponentesPagFrete->OnNewRecord = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_ROM_COMPONENTES_PAG_FRETE"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fis.sq_rom_componentes_pag_frete")));
        d->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->SetAsLargeInt(m_pagamento);
    };
    Q_ComponentesPagFrete->BeforePost = [](TDataSet *d) {
        Recusa(ValidaComponentePagamento(d->FieldByName(QStringLiteral("TIPO_COMPONENTE"))->AsString(),
                                         d->FieldByName(QStringLiteral("VALOR_COMPONENTE"))->AsVariant(),
                                         d->FieldByName(QStringLiteral("DESCRICAO"))->AsString()));
    };
    DS_ComponentesPagFrete = new TDataSource(Q_ComponentesPagFrete);

    Q_InformacoesPagPrazo = new TQuery(QStringLiteral("Q_InformacoesPagPrazo"));
    Q_InformacoesPagPrazo->SQL.SetText(QStringLiteral(
        "SELECT id_romaneio_pagamento_prazo, id_romaneio_pagamento_frete, data_vencimento, valor_parcela"
        " FROM erp_fis.romaneio_pagamento_prazo WHERE id_romaneio_pagamento_frete = :ID_ROMANEIO_PAGAMENTO_FRETE"
        " ORDER BY data_vencimento, id_romaneio_pagamento_prazo"));
    m_updParcelas = new TUpdateSQL();
    m_updParcelas->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_fis.romaneio_pagamento_prazo (id_romaneio_pagamento_prazo, id_romaneio_pagamento_frete,"
        " data_vencimento, valor_parcela) VALUES (:ID_ROMANEIO_PAGAMENTO_PRAZO, :ID_ROMANEIO_PAGAMENTO_FRETE,"
        " date_trunc('day', CAST(:DATA_VENCIMENTO AS timestamp)), :VALOR_PARCELA)"));
    m_updParcelas->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_fis.romaneio_pagamento_prazo SET data_vencimento = date_trunc('day', CAST(:DATA_VENCIMENTO AS timestamp)),"
        " valor_parcela = :VALOR_PARCELA WHERE id_romaneio_pagamento_prazo = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO"));
    m_updParcelas->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_fis.romaneio_pagamento_prazo WHERE id_romaneio_pagamento_prazo = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO"));
    Q_InformacoesPagPrazo->SetCachedUpdates(true);
    Q_InformacoesPagPrazo->SetUpdateObject(m_updParcelas);
    Q_InformacoesPagPrazo->OnNewRecord = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_PRAZO"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fis.sq_romaneio_pagamento_prazo")));
        d->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->SetAsLargeInt(m_pagamento);
    };
    Q_InformacoesPagPrazo->BeforePost = [](TDataSet *d) {
        TField *data = d->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
        const QDate vencimento = data->IsNull() ? QDate() : DateTimeToQDate(data->AsDateTime());
        const QVariant antes = d->State() == dsInsert ? QVariant() : data->OldValue();
        const bool alterada = d->State() == dsInsert || !antes.isValid() || antes.isNull() ||
                              antes.toDateTime().date() != vencimento;
        Recusa(ValidaParcelaPagamento(d->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsLargeInt(),
                                      d->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_PRAZO"))->AsLargeInt(),
                                      vencimento, d->FieldByName(QStringLiteral("VALOR_PARCELA"))->AsVariant(), alterada));
    };
    DS_InformacoesPagPrazo = new TDataSource(Q_InformacoesPagPrazo);
}

DetalhesPagamentoFrete::~DetalhesPagamentoFrete()
{
    delete DS_ComponentesPagFrete;
    delete Q_ComponentesPagFrete;
    delete m_updComponentes;
    delete DS_InformacoesPagPrazo;
    delete Q_InformacoesPagPrazo;
    delete m_updParcelas;
}

void DetalhesPagamentoFrete::Abre(qint64 idPagamento)
{
    m_pagamento = idPagamento;
    Q_ComponentesPagFrete->Close();
    Q_ComponentesPagFrete->ParamByName("ID_PAGAMENTO_FRETE")->SetAsLargeInt(idPagamento);
    Q_ComponentesPagFrete->Open();
    Q_InformacoesPagPrazo->Close();
    Q_InformacoesPagPrazo->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetAsLargeInt(idPagamento);
    Q_InformacoesPagPrazo->Open();
}

using DlgComp = TF_Faturamento_Detalhe_RomaneioCompPagFrete;
using DlgPrazo = TF_Faturamento_Detalhe_RomaneioInfoPagPrazo;

void DetalhesPagamentoFrete::IncluiComponente(QObject *owner)
{
    ComDialogo<DlgComp>(owner, DS_ComponentesPagFrete, [&](DlgComp *f) { f->NovoRegistro(Q_ComponentesPagFrete); },
                        [this] { Abre(m_pagamento); });
}

void DetalhesPagamentoFrete::AlteraComponente(QObject *owner)
{
    if (Q_ComponentesPagFrete->IsEmpty())
        return;
    ComDialogo<DlgComp>(owner, DS_ComponentesPagFrete, [&](DlgComp *f) { f->AlteraRegistro(Q_ComponentesPagFrete); },
                        [this] { Abre(m_pagamento); });
}

void DetalhesPagamentoFrete::ExcluiComponente(QObject *owner)
{
    if (Q_ComponentesPagFrete->IsEmpty())
        return;
    ComDialogo<DlgComp>(owner, DS_ComponentesPagFrete,
                        [&](DlgComp *f) { f->ExcluiRegistro(Q_ComponentesPagFrete, true, 0); },
                        [this] { Abre(m_pagamento); });
}

void DetalhesPagamentoFrete::IncluiParcela(QObject *owner)
{
    ComDialogo<DlgPrazo>(owner, DS_InformacoesPagPrazo, [&](DlgPrazo *f) { f->NovoRegistro(Q_InformacoesPagPrazo); },
                         [this] { Abre(m_pagamento); });
}

void DetalhesPagamentoFrete::AlteraParcela(QObject *owner)
{
    if (Q_InformacoesPagPrazo->IsEmpty())
        return;
    ComDialogo<DlgPrazo>(owner, DS_InformacoesPagPrazo, [&](DlgPrazo *f) { f->AlteraRegistro(Q_InformacoesPagPrazo); },
                         [this] { Abre(m_pagamento); });
}

void DetalhesPagamentoFrete::ExcluiParcela(QObject *owner)
{
    if (Q_InformacoesPagPrazo->IsEmpty())
        return;
    ComDialogo<DlgPrazo>(owner, DS_InformacoesPagPrazo,
                         [&](DlgPrazo *f) { f->ExcluiRegistro(Q_InformacoesPagPrazo, true, 0); },
                         [this] { Abre(m_pagamento); });
}

}  // namespace romaneio
