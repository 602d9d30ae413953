// The incoming-invoice editor's lower header tabs "Transporte" (by the entry category and the
// document model: the plate, the transport modality) and "Energia" (energy invoices).
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DetalheNotaRotinas.h"
#include "RateioNota.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"

using namespace erp::incoming;
using namespace notaentrada::detalhe;

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaEnergia()
{
    TQuery &h = Lista->Q_Nota_Entrada;
    const bool editavel = h.State() == dsInsert || h.State() == dsEdit;
    static const QStringList energia = {QStringLiteral("06"), QStringLiteral("28"), QStringLiteral("29"), QStringLiteral("66")};
    if (!energia.contains(H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed())) {
        if (editavel) {
            for (const char *c : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
                if (!H(c)->IsNull() && H(c)->AsInteger() != 0)  // null already counts as none
                    H(c)->SetAsInteger(0);
        }
        tbsEnergia->SetTabVisible(false);
        return;
    }
    tbsEnergia->SetTabVisible(true);
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT codigo_tipo_ligacao, codigo_grupo_tensao FROM erp_mat.parametro_materiais "
                                 "WHERE codigo_empresa = :E"));
    p.ParamByName(QStringLiteral("E"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    p.Open();
    if (p.IsEmpty() || !editavel)
        return;
    for (const char *c : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
        if (H(c)->AsInteger() == 0 && p.FieldByName(QString::fromLatin1(c))->AsInteger() > 0)
            H(c)->SetAsInteger(p.FieldByName(QString::fromLatin1(c))->AsInteger());
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaTransporte()
{
    static const QStringList frete = {QStringLiteral("57"), QStringLiteral("63"), QStringLiteral("67")};
    const bool transporte = m_transporteCategoria || frete.contains(H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed());
    // A freight document whose category asks for no transport data still chooses its freight modality.
    tbsTransporte->SetTabVisible(transporte || m_freteCategoria);
    pnVolumes->SetVisible(transporte && m_volumesCategoria);
    for (QWidget *w : std::initializer_list<QWidget *>{pnTransportadora, pnModalidadeTransporte})
        w->setVisible(transporte);
    ExibePlacaVeiculo(transporte && (H("UTILIZA_PLACA")->IsNull() || H("UTILIZA_PLACA")->AsInteger() == 1));
    if (tbsTransporte->TabVisible()) {
        Q_ModalidadeFrete.Close();
        const QString versao = Q_Parametros.Active() && Q_Parametros.FindField(QStringLiteral("VERSAO_XML_NFE"))
                                   ? Q_Parametros.FieldByName(QStringLiteral("VERSAO_XML_NFE"))->AsString()
                                   : QString();
        Q_ModalidadeFrete.ParamByName(QStringLiteral("VERSAO"))->SetAsInteger(versao.isEmpty() ? 3 : versao.left(1).toInt());
        Q_ModalidadeFrete.Open();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::ExibePlacaVeiculo(bool Visible)
{
    pnPlaca->SetVisible(Visible);
}

void TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick(TObject *)
{
    if (!b_modalidade->Enabled())
        return;
    if (isVisible() && DBEdit17->isEnabled())
        DBEdit17->SetFocus();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4407*/ codigo_modalidade_transporte AS \"Código\", descricao_modalidade_transp AS \"Descrição\"\n"
        "  FROM erp_mat.modalidade_transporte WHERE upper(descricao_modalidade_transp) LIKE :WordSearch\n"
        " ORDER BY codigo_modalidade_transporte"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    EditaCabecalho();
    H("CODIGO_MODALIDADE_TRANSPORTE")->SetAsVariant(codigo);
    DBEdit17Exit(DBEdit17);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    if (H("CODIGO_MODALIDADE_TRANSPORTE")->IsNull()) {
        H("ID_MODALIDADE_TRANSPORTE")->Clear();
        H("DESCRICAO_MODALIDADE_TRANSP")->SetAsString(QString());
        H("UTILIZA_PLACA")->SetAsInteger(0);
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT id_modalidade_transporte, descricao_modalidade_transp, coalesce(utiliza_placa, 0) "
                                 "FROM erp_mat.modalidade_transporte WHERE codigo_modalidade_transporte = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(H("CODIGO_MODALIDADE_TRANSPORTE")->Value());
    q.Open();
    if (q.IsEmpty()) {
        if (isVisible() && DBEdit17->isEnabled())
            DBEdit17->SetFocus();
        RecusaNota(QStringLiteral("Modalidade de Transporte não encontrada!"), mtWarning);
    }
    H("ID_MODALIDADE_TRANSPORTE")->SetAsVariant(q.Fields[0]->Value());
    H("DESCRICAO_MODALIDADE_TRANSP")->SetAsVariant(q.Fields[1]->Value());
    H("UTILIZA_PLACA")->SetAsInteger(q.Fields[2]->AsInteger());
    ExibePlacaVeiculo(q.Fields[2]->AsInteger() == 1);
}
