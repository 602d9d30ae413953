// The incoming item editor's material and warehouse: the material's exit, the automatic tax rules
// it applies, the supplier's material code and the warehouse.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "CalculoImpostosEntrada.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "EditorItemEntradaComum.h"
#include "Exceptions.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_DataSet.h"
#include "U_MsgRegraNaoLocalizada.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"
#include "U_RegraImpostoEntrada.h"

using item_entrada::Valor;  // the first column of the first row, Null when none
using item_entrada::TAjustandoPaginas;

// Part A runs only for a changed record with a code, part B for an item in edit with a code in the
// box, part C in either tax mode. An Abort in A or B ends the exit, so later parts don't work on a
// half-filled item. b_fornecedorClick calls this too, which treats a chosen material like a typed
// one.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(TObject *)
{
    // Held until the exit ends, by Abort as well. The OnChange handler of pcPatrimonio works only
    // while m_ajustandoPaginas is 0, so pages shown or hidden here don't start it.
    TAjustandoPaginas ajustando(m_ajustandoPaginas);
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    const QString codigo = F("CODIGO_MATERIAL")->AsString();
    // The code is compared as text, so letters in it simply find no material instead of failing in
    // a conversion to a number.
    if (!codigo.isEmpty() && RegistroAlterado(&item)) {
        // A. The material fills the item.
        if (!Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_mat.material WHERE codigo_material::text = :C"),
                   {{QStringLiteral("C"), codigo}})
                 .isValid()) {
            MessageDlg(QStringLiteral("Código Informado não é um material cadastrado!"), mtError, {mbOK});
            // The focus goes back before Abort, whose silent exception leaves the method before a
            // field has been filled.
            DBEdit1->SetFocus();
            Abort();
        }
        TQuery m;
        // The left joins keep a material that has no fiscal classification or no unit; its columns
        // then come back Null and are copied as such.
        m.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ m.descricao AS nome, m.codigo_unidade_medida, u.descricao AS desc_unidade, "
            "coalesce(m.destaca_ipi_base_calculo_icms, 0) AS destaca_ipi_base_calculo_icms, m.id_classificacao_fiscal, "
            "cf.codigo_ncm, regexp_replace(coalesce(cf.codigo_ncm, ''), '[^0-9]', '', 'g') AS ncm, m.situacao, "
            "m.codigo_almoxarifado, m.utiliza_lote_validade, m.tipo_material "
            "FROM erp_mat.material m LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = "
            "m.id_classificacao_fiscal LEFT JOIN erp_mat.unidade_medida u ON u.codigo_unidade_medida = m.codigo_unidade_medida "
            "WHERE m.codigo_material = :M"));
        m.ParamByName(QStringLiteral("M"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
        m.Open();
        auto c = [&](const char *n) { return m.FieldByName(QString::fromLatin1(n)); };
        // A blocked material only brings up a notice; the item is filled all the same.
        if (c("SITUACAO")->AsString() == QLatin1String("B"))
            MessageDlg(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"), mtInformation, {mbOK});
        F("NOME_MATERIAL")->SetAsString(c("NOME")->AsString());
        // This is the material's own unit and is replaced at each change of material. The purchase
        // unit, CODIGO_UNIDADE_MEDIDA, is kept once the item has one.
        F("UNIDADE_ENTRADA")->SetAsVariant(c("CODIGO_UNIDADE_MEDIDA")->Value());
        F("DESTACA_IPI_BASE_CALCULO_ICMS")->SetAsInteger(c("DESTACA_IPI_BASE_CALCULO_ICMS")->AsInteger());
        F("ID_CLASSIFICACAO_FISCAL")->SetAsVariant(c("ID_CLASSIFICACAO_FISCAL")->Value());
        // The purchase unit when none was chosen.
        if (F("CODIGO_UNIDADE_MEDIDA")->IsNull()) {
            // The purchase unit is a convenience: neither a Null answer nor a failing database
            // function stops the exit.
            try {
                const QVariant u = Valor(QStringLiteral("SELECT erp_mat.f_unidade_compra(:N, :M)"),
                                         {{QStringLiteral("N"), H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()},
                                          {QStringLiteral("M"), F("CODIGO_MATERIAL")->AsLargeInt()}});
                if (!u.isNull())
                    F("CODIGO_UNIDADE_MEDIDA")->SetAsString(u.toString());
            } catch (const Exception &) {
                // the unit stays as it was
            }
        }
        // The list of units depends on the material, so it is reopened after each change of code.
        Q_Unidade.Close();
        Q_Unidade.ParamByName(QStringLiteral("material"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
        Q_Unidade.Open();
        // The default warehouse of a new item.
        if (item.State() == dsInsert && F("CODIGO_MATERIAL")->AsLargeInt() > 0) {
            const QVariant empresa = H("CODIGO_EMPRESA")->Value();
            // The warehouse is sought in three steps: the material's default if it belongs to the
            // invoice's company, then the lowest code with active stock in that company or in a
            // warehouse without company, then the default regardless of company. With default 7 in
            // company 2, an invoice of company 1 and active stock in its warehouses 3 and 5, the
            // result is 3.
            QVariant almox = Valor(QStringLiteral("SELECT /*PRG #1757*/ a.codigo_almoxarifado FROM erp_mat.almoxarifado a "
                                                  "WHERE a.codigo_almoxarifado = :A AND a.codigo_empresa = :E"),
                                   {{QStringLiteral("A"), c("CODIGO_ALMOXARIFADO")->Value()}, {QStringLiteral("E"), empresa}});
            if (almox.isNull())
                almox = Valor(QStringLiteral("SELECT /*PRG #1757*/ min(e.codigo_almoxarifado) FROM erp_mat.estoque e "
                                             "JOIN erp_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado "
                                             "WHERE e.codigo_material = :M AND e.ativo = 1 AND (a.codigo_empresa = :E OR "
                                             "a.codigo_empresa IS NULL)"),
                              {{QStringLiteral("M"), F("CODIGO_MATERIAL")->AsLargeInt()}, {QStringLiteral("E"), empresa}});
            if (almox.isNull())
                almox = c("CODIGO_ALMOXARIFADO")->Value();
            if (almox.isNull()) {
                // Reached only when the material has no default and no usable stock row; a new
                // item isn't left without a warehouse.
                MessageDlg(QStringLiteral("Este material não possui almoxarifado !"), mtError, {mbOK});
                DBEdit1->SetFocus();
                Abort();
            }
            F("CODIGO_ALMOXARIFADO")->SetAsVariant(almox);
            // Called directly so that the proposed warehouse is checked and named like a typed
            // one. A refusal there aborts this exit too.
            DBEdit11Exit(DBEdit11);
        }
        // Batches and services.
        if (H("TRANSFERENCIA")->AsInteger() == 0) {
            // An empty flag is stored as Null. The batch page follows the material at once,
            // because a change of code can turn batch control on or off.
            const QString lote = c("UTILIZA_LOTE_VALIDADE")->AsString();
            F("UTILIZA_LOTE_VALIDADE")->SetAsVariant(lote.isEmpty() ? QVariant() : QVariant(lote));
            TabLoteValidade->SetTabVisible(lote == QLatin1String("S"));
            // A material of type S sets direct application; other types keep the item's value.
            // Once it is 1 the box is locked.
            if (c("TIPO_MATERIAL")->AsString() == QLatin1String("S"))
                F("APLICACAO_DIRETA")->SetAsInteger(1);
            cbAplicacaoDireta->SetEnabled(F("APLICACAO_DIRETA")->AsInteger() != 1);
        }
    }
    // B. The automatic entry-tax rules.
    if (EmEdicao() && !DBEdit1->Text().isEmpty()) {
        // The mode is decided again at each exit, even when the material didn't change, since it
        // depends on the invoice's category and entry date.
        vImpostoEntradaAutomatico = VerificaImpostoEntradaAutomatico();
        if (vImpostoEntradaAutomatico && !AplicaRegrasAutomaticas())
            return;
    }
    // C.
    VerificaAplicacaoDireta();
    // These steps come after the rules so that they start from the rates and credits just applied.
    // They run in manual mode as well.
    AjustaForm();
    AtualizaAliquotaDiferencial();
    MarcaCreditoDiferencialAuto();
}

// Besides the answer, this sets the form for the mode: the button that shows the rules, and the
// tax fields locked or opened. A category that isn't found gives Null, read as 0, so it counts as
// no return and the entry date decides.
bool TF_Nota_Entrada_Detalhe_Item_Novo::VerificaImpostoEntradaAutomatico()
{
    // Return categories stay in manual mode.
    const QVariant devolucao = Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(devolucao, 0) FROM "
                                                    "erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"),
                                     {{QStringLiteral("C"), H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger()}});
    const bool automatico = devolucao.toInt() != 1 && ModoImpostoEntradaAutomatico(TDateTime(H("DATA_ENTRADA")->AsDateTime()));
    btnVisualizaRegrasImpostos->setVisible(automatico);
    if (automatico)
        BloqueiaCamposImpostoAutomatico();
    else
        DesbloqueiaCamposImpostoAutomatico();
    return automatico;
}

// One value of a tax rule goes into its field, which is then locked. Text counts when not empty, a
// number when above 0: a rate of 18 is written and locked, a rate of 0 leaves the field's content
// alone and opens it for typing.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaRegra(TDBEdit *campo, TSpeedButton *botao, const QVariant &valor, bool texto)
{
    const bool tem = texto ? !valor.isNull() && !valor.toString().isEmpty() : !valor.isNull() && valor.toDouble() > 0;
    if (tem) {
        // The enter and exit events are called around the assignment because setting a field from
        // code doesn't run them, and what they calculate would be missing.
        if (campo->OnEnter)
            campo->OnEnter(campo);
        campo->Field()->SetAsVariant(valor);
        if (campo->OnExit)
            campo->OnExit(campo);
    }
    // Set after the exit event, so an enabled state changed by that event doesn't outlast the
    // rule.
    campo->SetEnabled(!tem);
    if (botao)
        botao->SetEnabled(!tem);
}

// Unlike LigaRegra this writes the 0 as well, which clears a credit left by an earlier rule. Null
// or text that is no whole number counts as 0. Only a credit above 0 locks the box; otherwise its
// enabled state is left alone.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaCredito(TDBCheckBox *chave, const char *campo, const QVariant &valor)
{
    bool ok = false;
    const int v = valor.toString().toInt(&ok);
    F(campo)->SetAsInteger(ok ? v : 0);
    if (ok && v > 0) {
        Valor_Unitario();  // a rule's ICMS or IPI credit goes no further than the purpose allows
        chave->SetEnabled(false);
    }
}

// ICMS, IPI and PIS/COFINS are looked up in turn, and a missing rule doesn't stop the next lookup,
// so the user learns of all gaps in one window. The method returns true only with all three found;
// a gap or an error leaves by Abort.
bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegrasAutomaticas()
{
    // A header field that the invoice query lacks is read as 0 instead of failing.
    auto h = [&](const char *c) {
        TField *f = NotaDetalhe->Lista->Q_Nota_Entrada.FindField(QString::fromLatin1(c));
        return f ? f->AsInteger() : 0;
    };
    const int categoria = H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger();
    const qint64 classificacao = F("ID_CLASSIFICACAO_FISCAL")->AsLargeInt();
    const TDateTime entrada(H("DATA_ENTRADA")->AsDateTime());
    // The entity comes from the supplier when the invoice has one, otherwise from the client.
    // Without a match it is 0.
    const qint64 entidade =
        H("CODIGO_FORNECEDOR")->AsLargeInt() != 0
            ? Valor(QStringLiteral("SELECT /*PRG #1757*/ id_entidade FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"),
                    {{QStringLiteral("F"), H("CODIGO_FORNECEDOR")->AsLargeInt()}}).toLongLong()
            : Valor(QStringLiteral("SELECT /*PRG #1757*/ id_entidade FROM erp_fin.cliente WHERE codigo_cliente = :C"),
                    {{QStringLiteral("C"), H("CODIGO_CLIENTE")->AsLargeInt()}}).toLongLong();
    bool faltaIcms = false, faltaIpi = false, faltaPis = false;
    // Moved forward before each lookup, so that the handler below can say which tax failed.
    const char *etapa = "ICMS";
    try {
        const TRetornaRegra icms = BuscaRegraImpostoEntradaICMS(categoria, H("UF_CLIENTE_FORNECEDOR")->AsString(),
                                                                H("UF_EMPRESA")->AsString(), h("NATUREZA_ESTABELECIMENTO"),
                                                                h("ENQUADRAMENTO"), classificacao, entrada);
        if (RegraEncontrada(icms)) {
            // The rule's key stays with the item, which records where the values came from. The
            // rule is then spread field by field, text for CFOP and CST, numbers for the rates.
            F("ID_PARAMETRO_IMP_ENT_ICMS")->SetAsVariant(icms[RegraIcms::Id]);
            LigaRegra(DBEditCfop, b_cfop, icms[RegraIcms::Cfop], true);
            LigaRegra(DBEditSituacao, b_situacao, icms[RegraIcms::Cst], true);
            LigaRegra(DBEdit4, nullptr, icms[RegraIcms::Aliquota], false);
            LigaRegra(DBEditReducao, nullptr, icms[RegraIcms::AliquotaReducao], false);
            LigaRegra(DBEditDiferido, nullptr, icms[RegraIcms::AliquotaDiferimento], false);
            // This rate is written without the edit's events. With no positive rate both the value
            // and the enabled state stay as they were. The origin and internal rates further down
            // are treated alike.
            if (icms[RegraIcms::AliquotaDiferencial].toDouble() > 0) {
                F("DIFERENCIAL_ALIQUOTA")->SetAsVariant(icms[RegraIcms::AliquotaDiferencial]);
                DBEditDifAliquota->SetEnabled(false);
            }
            LigaRegra(DBEditReducaoSt, nullptr, icms[RegraIcms::PercStReducao], false);
            LigaCredito(cbIcms, "CREDITA_ICMS", icms[RegraIcms::CreditaIcms]);
            LigaCredito(CBICMSST, "CREDITA_ICMS_ST", icms[RegraIcms::CreditaIcmsSt]);
            LigaCredito(cbDif, "CREDITA_DIFERENCIAL_ALIQUOTA", icms[RegraIcms::CreditaDiferencialAliquota]);
            for (auto [pos, campo, edit] : {std::tuple{int(RegraIcms::AliquotaOrigem), "ALIQUOTA_ESTADO_ORIGEM", DBEditAliquotaOrigem},
                                            std::tuple{int(RegraIcms::AliquotaIcmsInterno), "ALIQUOTA_ICMS_INTERNO",
                                                       DBEditAliquotaInterna}})
                if (icms[pos].toDouble() > 0) {
                    F(campo)->SetAsVariant(icms[pos]);
                    edit->SetEnabled(false);
                }
        } else {
            faltaIcms = true;
        }
        etapa = "IPI";
        const TRetornaRegra ipi = BuscaRegraImpostoEntradaIPI(categoria, classificacao, entidade, entrada);
        if (RegraEncontrada(ipi)) {
            F("ID_PARAMETRO_IMP_ENT_IPI")->SetAsVariant(ipi[RegraIpi::Id]);
            LigaRegra(DBEditSituacaoIPI, nullptr, ipi[RegraIpi::Cst], true);
            LigaRegra(DBEdit5, nullptr, ipi[RegraIpi::Aliquota], false);
            LigaCredito(cbIpi, "CREDITA_IPI", ipi[RegraIpi::CreditaIpi]);
        } else {
            faltaIpi = true;
        }
        etapa = "PIS/COFINS";
        const TRetornaRegra pis =
            BuscaRegraImpostoEntradaPISCOFINS(categoria, classificacao, h("ENQUADRAMENTO"), entidade, entrada);
        if (RegraEncontrada(pis)) {
            F("ID_PARAMETRO_IMP_ENT_PISCOFINS")->SetAsVariant(pis[RegraPisCofins::Id]);
            LigaRegra(DBEditBaseCredito, nullptr, pis[RegraPisCofins::BaseCredito], false);
            LigaRegra(DBEditTipoCredito, nullptr, pis[RegraPisCofins::TipoCredito], false);
            LigaRegra(DBEditSituacaoPIS, nullptr, pis[RegraPisCofins::Cst], true);
            LigaRegra(DBEditAliquotaPis, nullptr, pis[RegraPisCofins::AliquotaPis], false);
            LigaRegra(DBEditAliquotaCofins, nullptr, pis[RegraPisCofins::AliquotaCofins], false);
            LigaCredito(cbPis, "CREDITA_PIS", pis[RegraPisCofins::CreditaPis]);
            LigaCredito(cbCofins, "CREDITA_COFINS", pis[RegraPisCofins::CreditaCofins]);
        } else {
            faltaPis = true;
        }
    } catch (const EAbort &) {
        // An Abort raised in a field's enter or exit event has already told the user what it had
        // to; the next handler would show it again as a lookup error.
        throw;
    } catch (const Exception &e) {
        const QString inicio =
            QLatin1String(etapa) == QLatin1String("ICMS")
                ? QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: ")
                : QStringLiteral("Ocorreu um erro ao buscar as Regras de impostos de %1 para entrada desse produto: ")
                      .arg(QLatin1String(etapa));
        MessageDlg(inicio + QStringLiteral("\r\n") + e.Message(), mtError, {mbOK});
        // Values of the taxes that were applied before the failure are taken back, so the item
        // isn't left with part of the rules.
        LimpaBloqueiaCamposImposto();
        if (QLatin1String(etapa) != QLatin1String("IPI"))
            DBEdit1->SetFocus();
        Abort();
    }
    if (faltaIcms || faltaIpi || faltaPis) {
        // The window is freed on both paths and the global pointer reset, so nothing keeps
        // pointing to a destroyed form.
        F_MsgRegraNaoLocalizada = CreateForm<TF_MsgRegraNaoLocalizada>(this, &NotaDetalhe->Lista->DS_Nota_Entrada,
                                                                        &NotaDetalhe->DS_Item_Entrada);
        try {
            F_MsgRegraNaoLocalizada->ChamaTela(faltaIcms, faltaIpi, faltaPis);
        } catch (...) {
            F_MsgRegraNaoLocalizada->Free();
            F_MsgRegraNaoLocalizada = nullptr;
            throw;
        }
        F_MsgRegraNaoLocalizada->Free();
        F_MsgRegraNaoLocalizada = nullptr;
        LimpaBloqueiaCamposImposto();
        // The code field keeps the focus and nothing else of the exit runs.
        DBEdit1->SetFocus();
        // The silent exception also stops the callers, so part C of DBEdit1Exit doesn't run on the
        // emptied taxes.
        Abort();
    }
    return true;
}

// Codes and rule keys become Null and rates 0, and the matching edits and buttons are disabled. An
// item without a full set of rules thus can't be completed by hand; another pass through
// DBEdit1Exit is needed to fill it.
void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaBloqueiaCamposImposto()
{
    for (const char *c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI",
                          "SITUACAO_TRIBUTARIA_PIS", "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI",
                          "ID_PARAMETRO_IMP_ENT_PISCOFINS"})
        F(c)->Clear();
    for (const char *c : {"ICMS", "REDUCAO_ICMS", "ICMS_DIFERIDO", "IPI", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
        F(c)->SetAsFloat(0);
    F("CODIGO_BASE_CREDITO")->Clear();
    F("CODIGO_TIPO_CREDITO")->Clear();
    for (TDBEdit *e : {DBEditCfop, DBEditSituacao, DBEdit4, DBEditReducao, DBEditDiferido, DBEditSituacaoIPI, DBEdit5,
                       DBEditSituacaoPIS, DBEditAliquotaPis, DBEditAliquotaCofins, DBEditBaseCredito, DBEditTipoCredito})
        e->SetEnabled(false);
    b_cfop->SetEnabled(false);
    b_situacao->SetEnabled(false);
}

// Opens the lookup of materials and passes the chosen code through DBEdit1Exit, so that it is
// checked and fills the item. When the code field is read-only the choice has no effect.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(TObject *)
{
    DBEdit1->SetFocus();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    // A blocked material's row is drawn in red while this lookup is open.
    TDBGrid *grade = F_PesquisaGlobal2->DBGrid1;
    const TGetCellColorsEvent anterior = grade->OnGetCellColors;
    grade->OnGetCellColors = [grade](TObject *, int Row, TColumn *, TColor &, TColor &FontColor) {
        if (grade->ValueAt(Row, QStringLiteral("Situação")).toString() == QLatin1String("Bloqueado"))
            FontColor = clRed;
    };
    // The lookup window is shared with other searches. The destructor gives the grid its former
    // colour handler back even when Open throws, so the red rows don't follow into the next
    // search.
    struct TRestaura {
        TDBGrid *g;
        TGetCellColorsEvent e;
        ~TRestaura() { g->OnGetCellColors = e; }
    } restaura{grade, anterior};
    // The 2 picks the result column, the code, and the 1 the column that is searched, the name;
    // both count from 1.
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ m.descricao AS \"Nome\", m.codigo_material AS \"Código\", "
                       "CASE m.situacao WHEN 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END AS \"Situação\" "
                       "FROM erp_mat.material m ORDER BY m.descricao"),
        2, 1, 1, pgWordSearch);
    if (!codigo.isNull() && !F("CODIGO_MATERIAL")->ReadOnly()) {
        F("CODIGO_MATERIAL")->SetAsVariant(codigo);
        DBEdit1Exit(DBEdit1);
    }
}

// Finds the material by the code that the invoice's supplier uses for it. An unknown code changes
// nothing in the item and sends the focus to the material field. An empty box is left without a
// check.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(TObject *)
{
    const QString codigo = Edit1->Text().trimmed();
    if (codigo.isEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ m.codigo_material, m.descricao, m.codigo_unidade_medida, "
                                 "m.codigo_almoxarifado FROM erp_mat.material_fornecedor mf JOIN erp_mat.material m ON "
                                 "m.codigo_material = mf.codigo_material WHERE mf.codigo_material_fornecedor = :C AND "
                                 "mf.codigo_fornecedor = :F"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(codigo);
    q.ParamByName(QStringLiteral("F"))->SetAsLargeInt(H("CODIGO_FORNECEDOR")->AsLargeInt());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Código Material Fornecedor não Cadastrado !"), mtError, {mbOK});
        DBEdit1->SetFocus();
        return;
    }
    if (!F("CODIGO_MATERIAL")->ReadOnly()) {
        F("NOME_MATERIAL")->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        F("CODIGO_MATERIAL")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    }
    F("CODIGO_MATERIAL_FORNECEDOR")->SetAsString(codigo);
    F("UNIDADE_ENTRADA")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->Value());
    // Only a new item takes the material's default warehouse; a stored one keeps its own.
    if (NotaDetalhe->Q_Item_Entrada.State() == dsInsert)
        F("CODIGO_ALMOXARIFADO")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
    // Comes after the material code is set, because the units are read for the code now in the
    // item.
    Q_Unidade.Close();
    Q_Unidade.ParamByName(QStringLiteral("material"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
    Q_Unidade.Open();
    DBEdit2->SetFocus();
}

// Only warehouses of the invoice's company with active stock of this material are offered. The
// choice still passes through DBEdit11Exit, which checks it and sets the name.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(TObject *)
{
    DBEdit11->SetFocus();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ a.descricao AS \"Nome\", a.codigo_almoxarifado AS \"Código\" FROM "
                       "erp_mat.almoxarifado a JOIN erp_mat.estoque e ON e.codigo_almoxarifado = a.codigo_almoxarifado "
                       "WHERE a.codigo_empresa = :EMPRESA AND e.codigo_material = :MATERIAL AND e.ativo = 1 ORDER BY 1"),
        2, 1, 1, pgSingle,
        {{QStringLiteral("EMPRESA"), H("CODIGO_EMPRESA")->Value()}, {QStringLiteral("MATERIAL"), F("CODIGO_MATERIAL")->Value()}});
    if (!codigo.isNull()) {
        F("CODIGO_ALMOXARIFADO")->SetAsVariant(codigo);
        DBEdit11Exit(DBEdit11);
    }
}

// A disabled or read-only box is not checked. A new item, or one without a company, is checked
// against the invoice's company, a stored one against its own. Code 0 or Null skips the check and
// empties the name.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(TObject *)
{
    if (!DBEdit11->Enabled() || DBEdit11->ReadOnly())
        return;
    const qint64 empresa = NotaDetalhe->Q_Item_Entrada.State() == dsInsert || F("CODIGO_EMPRESA")->IsNull()
                               ? H("CODIGO_EMPRESA")->AsLargeInt()
                               : F("CODIGO_EMPRESA")->AsLargeInt();
    QString nome;
    if (F("CODIGO_ALMOXARIFADO")->AsLargeInt() > 0) {
        // An empty name is the sign of a refusal; Abort then keeps the old name and stops the
        // calling exit as well.
        nome = NotaDetalhe->ValidaAlmoxarifado(F("CODIGO_ALMOXARIFADO")->AsLargeInt(), empresa, F("CODIGO_MATERIAL")->AsLargeInt());
        if (nome.isEmpty())
            Abort();
    }
    F("NOME_ALMOXARIFADO")->SetAsString(nome);
}
