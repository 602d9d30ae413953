// The incoming item editor's import declaration: the declaration's exits, the exporter and the
// intermediary.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "StdCtrls.h"
#include "U_ERP_Consultas.h"
#include "U_NotaEntradaDetalheItemAdicao_Novo.h"

// An empty code blanks the caption without a lookup. The extra condition leaves the "EX" row out
// of the search.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit(TObject *)
{
    const QString uf = F("UF_DESEMBARACO")->AsString();
    lbUfDesembaraco->SetCaption(uf.isEmpty() ? QString()
                                             : RetornaCampo(QStringLiteral("erp_mat.estado"), QStringLiteral("nome"),
                                                            QStringLiteral("uf"), uf, QStringLiteral("uf <> :EX"), {{QStringLiteral("EX"), QStringLiteral("EX")}})
                                                   .toString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit(TObject *)
{
    // Outside editing the exit must not touch the record, since the lines below write the
    // exporter's id.
    if (!EmEdicao())
        return;
    TQuery f;
    // The code is compared as text, so letters typed by mistake simply find no row instead of
    // failing a conversion. Only suppliers in situation 'A' are found.
    f.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ razao_social, id_entidade FROM erp_mat.fornecedor WHERE situacao = 'A' AND "
                                 "codigo_fornecedor::text = :CODIGO"));
    f.ParamByName(QStringLiteral("CODIGO"))->SetAsString(DBEdtExportador->Text().trimmed());
    f.Open();
    DBTxtEsportador->SetCaption(f.IsEmpty() ? QString() : f.Fields[0]->AsString());
    // Without a match the id becomes null together with the caption, so an earlier exporter does
    // not linger behind an unknown code.
    F("ID_ENTIDADE_EXPORTADOR")->SetAsVariant(f.IsEmpty() ? QVariant() : f.Fields[1]->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick()
{
    const int tipo = F("IMPORT_TIPO_INTERMEDIADOR")->AsInteger();
    const bool terceiro = tipo == 2 || tipo == 3;
    // Types 2 and 3 show the intermediary's controls; with type 1, or 0 when nothing is chosen,
    // they are hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{lbIntermediador, DBIntermediador, b_Intermediador, DBTxtIntermediador})
        w->setVisible(terceiro);
    // Hiding happens while merely viewing too, but clearing needs an editable record. The text,
    // the caption and the stored id go together, so no hidden intermediary stays on the item.
    if (!terceiro && EmEdicao()) {
        DBIntermediador->SetText(QString());
        DBTxtIntermediador->SetCaption(QString());
        F("IMPORT_ID_ENTIDADE_INTER")->Clear();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick()
{
    const bool maritima = F("TPVIA_TRANSPORTE_INTERMEDIARIO")->AsInteger() == 1;
    lbValorAdicionalRenovacao->setVisible(maritima);
    DBEValorAdicionalRenovacao->setVisible(maritima);
    // Leaving transport mode 1 zeroes the surcharge, because its edit is now hidden and a leftover
    // amount could not be seen.
    if (!maritima && EmEdicao())
        F("IMPORT_VALOR_ADICIONAL_RENOV")->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit(TObject *)
{
    if (!EmEdicao())
        return;
    bool ok = false;
    const qint64 id = DBIntermediador->Text().trimmed().toLongLong(&ok);
    TQuery e;
    e.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ id_entidade, nome FROM erp_ven.entidade WHERE id_entidade = :E"));
    // Input that is not a whole number, such as "12a" or an empty text, searches for -1. When no
    // entity is found, the caption is blanked and the id set to null.
    e.ParamByName(QStringLiteral("E"))->SetAsLargeInt(ok ? id : -1);
    e.Open();
    DBTxtIntermediador->SetCaption(e.IsEmpty() ? QString() : e.Fields[1]->AsString());
    F("IMPORT_ID_ENTIDADE_INTER")->SetAsVariant(e.IsEmpty() ? QVariant() : e.Fields[0]->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click(TObject *)
{
    // The item is stored before its additions.
    if (EmEdicao()) {
        Grava();
        // Grava stores the item, and Altera then takes it up for editing again so the user can go
        // on. The additions are reopened afterwards with the key of the stored item; opened
        // earlier, they could be bound to a key not yet settled.
        Altera();
        Q_Adicao.Close();
        Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        Q_Adicao.Open();
    }
    // Tested after the save, so a change the save made to the button counts.
    if (SpeedButton12->isEnabled())
        F_Adicao->NovoRegistro(&Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click(TObject *)
{
    // Changing needs a current addition, so an unopened or empty query makes the click do nothing.
    // Unlike adding, this does not store the item first.
    if (SpeedButton13->isEnabled() && Q_Adicao.Active() && !Q_Adicao.IsEmpty())
        F_Adicao->AlteraRegistro(&Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click(TObject *)
{
    // The same conditions as for changing: without a current row there is nothing to delete.
    if (SpeedButton14->isEnabled() && Q_Adicao.Active() && !Q_Adicao.IsEmpty())
        F_Adicao->ExcluiRegistro(&Q_Adicao, true, 0);
}
