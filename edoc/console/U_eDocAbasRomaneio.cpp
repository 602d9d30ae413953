// The tabs the console shows beside a load list's invoices: the CT-e of the trip that carries
// the load list's invoices (the company's own freight) and the MDF-e of the load list (of its
// master load list when it has one) or of that trip. They follow the load list under the cursor
// of the load-list grid; on a trip tab, the MDF-e follow the trip under the cursor.
#include "U_eDoc.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CTeTransmissao.h"
#include "U_eDocServico.h"

namespace {

// The trips of CT-e issued for the invoices of a load list.
const char *const kVerificaFatNFeCTe = R"SQL(
SELECT DISTINCT VP.ID_CTE_VIAGEM
  FROM ERP_FIS.CTE_VIAGEM_PEDIDO VP
  JOIN ERP_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA
  JOIN ERP_FIS.CTE C ON C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO
 WHERE S.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY VP.ID_CTE_VIAGEM)SQL";

}  // namespace

namespace {

// The related tabs follow the load list under the cursor of the load-list grid, and, on a trip
// console, the trip under the cursor.
void acompanhaCursor(TF_eDoc &f)
{
    if (!f.Q_Romaneio->AfterScroll)
        f.Q_Romaneio->AfterScroll = [&f](TDataSet *) {
            if (!f.isVisible() || f.PageControl1->ActivePage() != f.TabSheetRomaneio || f.Q_Romaneio->IsEmpty())
                return;
            const qint64 r = f.Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
            if (r == f.v_sequencial_romaneio_selecionado)
                return;
            f.v_sequencial_romaneio_selecionado = r;
            f.verificaViagemRomaneio(r);
            f.verificaMDFeRomaneioViagem(r, 0);
        };
    if (!f.Q_Viagem->AfterScroll)
        f.Q_Viagem->AfterScroll = [&f](TDataSet *) {
            if (!f.isVisible() || f.TabSheetRomaneio->TabVisible() || f.Q_Viagem->IsEmpty())
                return;
            const qint64 v = f.Q_Viagem->FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsLargeInt();
            if (v == f.v_sequencial_viagem_selecionada)
                return;
            f.v_sequencial_viagem_selecionada = v;
            f.verificaMDFeRomaneioViagem(0, v);
        };
}

}  // namespace

void TF_eDoc::verificaViagemRomaneio(qint64 romaneio)
{
    edoc::TControleCTe &cte = edoc::TControleCTe::De(*this);
    if (!Q_VerificaFat_NFe_CTe) {
        Q_VerificaFat_NFe_CTe = new TQuery(QStringLiteral("Q_VerificaFat_NFe_CTe"));
        Q_VerificaFat_NFe_CTe->SQL.SetText(QString::fromUtf8(kVerificaFatNFeCTe));
        TQuery *q = Q_VerificaFat_NFe_CTe;
        connect(this, &QObject::destroyed, [q] { delete q; });
    }
    acompanhaCursor(*this);
    Q_VerificaFat_NFe_CTe->Close();
    Q_VerificaFat_NFe_CTe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
    Q_VerificaFat_NFe_CTe->Open();
    if (Q_VerificaFat_NFe_CTe->IsEmpty()) {
        // Another load list without a trip: its neighbour's CT-e must not stay on screen.
        v_id_viagem_romaneio = v_sequencial_romaneio_viagem = 0;
        TabSheetViagem->SetTabVisible(false);
        return;
    }
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe->FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsLargeInt();
    v_sequencial_romaneio_viagem = romaneio;
    cte.consultaViagemRomaneio(romaneio);
    TabSheetViagem->SetTabVisible(!Q_Viagem->IsEmpty());
}

void TF_eDoc::verificaMDFeRomaneioViagem(qint64 romaneio, qint64 viagem)
{
    acompanhaCursor(*this);
    configurarAbaMDFe(true);
    Q_MDFe->ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(romaneio);
    Q_MDFe->ParamByName(QStringLiteral("VIAGEM"))->SetAsLargeInt(viagem);
    Q_MDFe->Open();
    TabSheetMDFe->SetTabVisible(!Q_MDFe->IsEmpty());
}

void TF_eDoc::configurarBotoesAba(TTabSheet *aba)
{
    btnObservacoesRomaneio->SetVisible(aba == TabSheetRomaneio);
    btnDesfazer->SetVisible(aba == TabSheetRomaneio);
    if (btnObservacaoMDFe)
        btnObservacaoMDFe->SetVisible(aba == TabSheetMDFe);
}

void TF_eDoc::configurarAbaViagemRomaneio()
{
    edoc::TControleCTe &cte = edoc::TControleCTe::De(*this);
    configurarBotoesAba(TabSheetViagem);
    if (v_sequencial_romaneio_viagem != 0)
        cte.consultaViagemRomaneio(v_sequencial_romaneio_viagem);
    if (Q_Viagem->IsEmpty())
        return;
    for (TSpeedButton *b : {btnComprovante, btnTermoCompromisso, btnEncerra, BtnCertificados, btnInserirCondutor})
        b->SetVisible(false);
    for (TSpeedButton *b : {btnDocumentos, btnPreview, btnExporta, btnInutiliza})
        b->SetVisible(true);
    LblDanfeDacte->SetCaption(QStringLiteral("DACTE"));
    cte.preparaServicoCTe(Q_Viagem, false);
    try {
        cte.consultarStatusServicoCTe();
    } catch (const Exception &e) {
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::configurarAbaMDFeRomaneio()
{
    configurarBotoesAba(TabSheetMDFe);
    Q_MDFe->Close();
    Q_MDFe->Open();
    for (TSpeedButton *b : {btnInserirCondutor, btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview,
                            btnInutiliza, BtnCertificados})
        b->SetVisible(false);
    for (TSpeedButton *b : {btnEncerra, btnExporta})
        b->SetVisible(true);
    LblDanfeDacte->SetCaption(QStringLiteral("DAMDFE"));
    if (Q_MDFe->IsEmpty())
        return;
    Servico().DefineAba(edoc::TAbaEDoc::MDFe);
    setarParametrosEDoc(Q_MDFe->FieldByName(QStringLiteral("EMITENTE_CNPJ"))->AsString());
    carregarMotivosContingencia(Q_Parametros->IsEmpty() ? QString()
                                : Q_Parametros->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    carregarModosMDFe();
    try {
        consultarStatusServicoMDFe();
    } catch (const Exception &e) {
        exibirLog(e.Message(), clRed);
    }
}
