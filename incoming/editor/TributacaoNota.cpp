// The incoming-invoice editor's tab "Impostos": the taxation lines generated from the items and
// the lines typed by the user (by CFOP), the DIFAL payables, and "Outros Impostos" (taxes withheld
// at source and the taxes of a company outside Brazil).
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DetalheNotaRotinas.h"
#include "Format.h"
#include "RateioNota.h"
#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

using namespace erp::incoming;
using namespace notaentrada::detalhe;

void TF_Nota_Entrada_Detalhe_Novo::GeraTributacao()
{
    Executa(QStringLiteral("/*PRG# 4488*/ DELETE FROM erp_mat.tributacao_entrada WHERE sequencial_nota_entrada = :N "
                           "AND coalesce(origem, 'A') = 'A'"),
            {{QStringLiteral("N"), Chave()}});
    Executa(QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(:N)"), {{QStringLiteral("N"), Chave()}});
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaGridsTributacao()
{
    Q_Grid_Tributacao.Close();
    Q_Grid_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
    Q_Grid_Tributacao.ParamByName(QStringLiteral("FRETE"))->SetAsInteger(H("EH_FRETE")->AsInteger());
    Q_Grid_Tributacao.ParamByName(QStringLiteral("CFOP"))->SetAsInteger(Edit1->Text().trimmed().toInt());
    Q_Grid_Tributacao.Open();
    const QString t = Edit1->Text().trimmed();
    b_gera_tributacao->SetEnabled(!t.isEmpty() && t != QLatin1String("0"));
    if (!t.isEmpty())
        lbNomeCfop->SetCaption(Valor(QStringLiteral("SELECT descricao FROM erp_mat.natureza_operacao WHERE codigo_natureza_operacao = :C "
                                                    "ORDER BY tipo_natureza LIMIT 1"),
                                     {{QStringLiteral("C"), t.toInt()}}).toString());
}

void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(TObject *)
{
    const QString t = Edit1->Text().trimmed();
    b_gera_tributacao->SetEnabled(!t.isEmpty() && t != QLatin1String("0"));
    if (t.isEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT tipo_natureza, descricao FROM erp_mat.natureza_operacao WHERE codigo_natureza_operacao = :C "
                                 "ORDER BY tipo_natureza LIMIT 1"));
    q.ParamByName(QStringLiteral("C"))->SetAsInteger(t.toInt());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("CFOP inexistente !"), mtError, {mbOK});
        if (Edit1->isVisible()) {
            Edit1->SetFocus();
            Abort();
        }
    } else {
        const bool paraguai = Lista->Q_ConfigErp.Active() &&
                              Lista->Q_ConfigErp.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860;
        if (H("EH_FRETE")->AsInteger() == 0 && !paraguai) {
            const QString tipo = q.Fields[0]->AsString();
            const QString ufEmpresa = H("UF_EMPRESA")->AsString(), ufParte = H("UF_CLIENTE_FORNECEDOR")->AsString();
            QString erro;
            if (ufEmpresa == ufParte && tipo != QLatin1String("DE"))
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
            else if (ufParte == QLatin1String("EX") && tipo != QLatin1String("EI"))
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
            else if (ufEmpresa != ufParte && ufParte != QLatin1String("EX") && tipo != QLatin1String("FE"))
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
            if (!erro.isEmpty()) {
                MessageDlg(erro, mtError, {mbOK});
                if (Edit1->isVisible()) {
                    PageControl1->SetActivePage(TabSheetImpostos);
                    Edit1->SetFocus();
                    Abort();
                }
            }
        }
        lbNomeCfop->SetCaption(q.Fields[1]->AsString());
    }
    AtualizaGridsTributacao();
}

void TF_Nota_Entrada_Detalhe_Novo::AbreOutrosImpostos()
{
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
    Q_Outra_Tributacao.ParamByName(QStringLiteral("CODIGO_PAIS"))->SetAsInteger(H("CODIGO_PAIS")->AsInteger());
    Q_Outra_Tributacao.ParamByName(QStringLiteral("FRETE"))->SetAsInteger(H("EH_FRETE")->AsInteger());
    Q_Outra_Tributacao.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaOutrosImpostos()
{
    const bool linha = Q_Outra_Tributacao.Active() && !Q_Outra_Tributacao.IsEmpty();
    const bool manual = linha && Q_Outra_Tributacao.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("A");
    const QString s = Lista->Q_Nota_Entrada.Active() ? H("SITUACAO")->AsString() : QString();
    b_modifica_tributacao->SetEnabled(manual);
    b_del_tributacao->SetEnabled(manual && s != QLatin1String("C") && s != QLatin1String("F"));
}

QVariant TF_Nota_Entrada_Detalhe_Novo::RetencaoPermitida(int tipoImposto, int codigo)
{
    return Valor(QStringLiteral("SELECT r.id_tipo_retencao_irrf FROM erp_fis.tipo_retencao_irrf r "
                                "JOIN erp_fis.tipo_imposto_ret_permitido p ON p.id_tipo_retencao_irrf = r.id_tipo_retencao_irrf "
                                "WHERE p.tipo_imposto = :T AND r.codigo_retencao = :C ORDER BY r.id_tipo_retencao_irrf LIMIT 1"),
                 {{QStringLiteral("T"), tipoImposto}, {QStringLiteral("C"), codigo}});
}

void TF_Nota_Entrada_Detalhe_Novo::CalculaOutroImposto(bool liberado)
{
    TQuery &q = Q_Outra_Tributacao;
    if (liberado || (q.State() != dsInsert && q.State() != dsEdit))
        return;
    const Currency aliquota = Cur(q.FieldByName(QStringLiteral("ALIQUOTA")));
    if (aliquota == Currency())
        return;
    // rate / 100 x base, to the cent (a half to the even cent)
    q.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
        ->SetAsCurrency(ParcelaRateio(Cur(q.FieldByName(QStringLiteral("BASE_CALCULO"))), Currency::fromCents(10000), aliquota));
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_tributacaoClick(TObject *)
{
    if (!b_add_tributacao->Enabled())
        return;
    GravaMantendoEdicao();
    AbreOutrosImpostos();
    F_Outra_Tributacao->NovoRegistro(&Q_Outra_Tributacao);
    AbreOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_tributacaoClick(TObject *)
{
    if (!b_modifica_tributacao->Enabled() || Q_Outra_Tributacao.IsEmpty())
        return;
    Lista->NotaGeradaImportacao = false;
    F_Outra_Tributacao->AlteraRegistro(&Q_Outra_Tributacao);
    AbreOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_del_tributacaoClick(TObject *)
{
    if (!b_del_tributacao->Enabled() || Q_Outra_Tributacao.IsEmpty())
        return;
    F_Outra_Tributacao->ExcluiRegistro(&Q_Outra_Tributacao);
    AbreOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoBeforePost(TDataSet *DataSet)
{
    auto f = [&](const char *c) { return DataSet->FieldByName(QString::fromLatin1(c)); };
    const int pais = H("CODIGO_PAIS")->AsInteger();
    const bool frete = H("EH_FRETE")->AsInteger() != 0;
    TQuery t;
    t.SQL.SetText(QStringLiteral(
        "SELECT t.retencao_fonte, t.base_calculo_cumulativa, t.incluir_dirf FROM erp_fis.tipo_imposto t "
        "JOIN erp_fis.pais_tipo_imposto p ON p.tipo_imposto = t.tipo_imposto AND p.codigo_pais = :PAIS::text "
        "WHERE t.tipo_imposto = :T AND t.entrada = 1 "
        "AND (coalesce(t.permitir_todas_categorias, 1) = 1 OR EXISTS (SELECT 1 FROM erp_fis.tipo_imposto_categoria_entrada c "
        "     WHERE c.tipo_imposto = t.tipo_imposto AND c.sequencial_categoria_entrada = :CATEGORIA)) "
        "AND NOT (:PAIS = 55 AND t.tipo_imposto = ANY (CASE WHEN :FRETE = 1 THEN ARRAY[1, 2, 3, 4, 8] "
        "                                                   ELSE ARRAY[1, 2, 3, 4, 8, 11] END))"));
    t.ParamByName(QStringLiteral("PAIS"))->SetAsInteger(pais);
    t.ParamByName(QStringLiteral("T"))->SetAsInteger(f("CODIGO_TIPO_IMPOSTO")->AsInteger());
    t.ParamByName(QStringLiteral("CATEGORIA"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    t.ParamByName(QStringLiteral("FRETE"))->SetAsInteger(frete ? 1 : 0);
    t.Open();
    if (t.IsEmpty()) {
        MessageDlg(QStringLiteral("Tipo imposto inválido !"), mtError, {mbOK});
        if (F_Outra_Tributacao && F_Outra_Tributacao->DBEdit_Imposto->isVisible())
            F_Outra_Tributacao->DBEdit_Imposto->SetFocus();
        Abort();
    }
    if (t.FieldByName(QStringLiteral("RETENCAO_FONTE"))->AsInteger() == 1)
        f("DESTACADO")->SetAsInteger(0);
    const bool dirf = t.FieldByName(QStringLiteral("INCLUIR_DIRF"))->AsInteger() == 1;
    if (dirf && f("CODIGO_RETENCAO")->IsNull())
        RecusaNota(QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."), mtWarning);
    if (!dirf || f("CODIGO_RETENCAO")->IsNull()) {
        if (!f("CODIGO_RETENCAO")->IsNull())
            f("CODIGO_RETENCAO")->Clear();
        f("ID_TIPO_RETENCAO_IRRF")->Clear();
    } else {
        const QVariant id = RetencaoPermitida(f("CODIGO_TIPO_IMPOSTO")->AsInteger(), f("CODIGO_RETENCAO")->AsInteger());
        if (id.isNull())
            RecusaNota(QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de "
                                      "Tipo Imposto!"),
                       mtWarning);
        f("ID_TIPO_RETENCAO_IRRF")->SetAsVariant(id);
    }
    if (t.FieldByName(QStringLiteral("BASE_CALCULO_CUMULATIVA"))->AsInteger() == 0) {
        const Currency base = Currency::fromCents(Cur(f("BASE_CALCULO")).cents());
        const Currency total = Currency::fromCents(Cur(H("VALOR_TOTAL")).cents());
        if (base > total) {
            MessageDlg(QStringLiteral("ATENÇÃO: a base de cálculo informada (%1) está maior que o total da nota (%2)")
                           .arg(FormatFloat(QStringLiteral("#.00########"), f("BASE_CALCULO")->AsFloat()),
                                FormatFloat(QStringLiteral("#.00########"), H("VALOR_TOTAL")->AsFloat())),
                       mtWarning, {mbOK});
            if (F_Outra_Tributacao && F_Outra_Tributacao->DBEdit_Base->isVisible())
                F_Outra_Tributacao->DBEdit_Base->SetFocus();
            Abort();
        }
    }
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterPost(TDataSet *)
{
    TravaDataEntrada();
    // The generated lines are made again; the user's lines (ORIGEM 'M') stay.
    Executa(QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(:N)"), {{QStringLiteral("N"), Chave()}});
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click(TObject *)
{
    if (!SpeedButton1->Enabled())
        return;
    if (isVisible() && Edit1->isEnabled())
        Edit1->SetFocus();
    // A freight document takes any entry CFOP; goods, those of the parties' states.
    const QString sql = QStringLiteral(
        "SELECT nome AS \"Descrição\", codigo_natureza_operacao AS \"Código\" FROM (\n"
        "  SELECT DISTINCT n.descricao AS nome, n.codigo_natureza_operacao FROM erp_mat.natureza_operacao n\n"
        "   WHERE n.operacao = 'E'\n"
        "     AND (:FRETE = 1 OR n.tipo_natureza = CASE WHEN :UF_EMPRESA = :UF_PARTE THEN 'DE'\n"
        "                                             WHEN :UF_PARTE = 'EX' THEN 'EI' ELSE 'FE' END)) cfops\n"
        " ORDER BY nome");
    CriaPesquisasGlobais();
    const QVariant cfop = F_PesquisaGlobal5->Open(
        sql, 2, 1, 1, pgWordSearch, {},
        {{QStringLiteral("FRETE"), H("EH_FRETE")->AsInteger() == 1 ? 1 : 0},
         {QStringLiteral("UF_EMPRESA"), H("UF_EMPRESA")->AsString()},
         {QStringLiteral("UF_PARTE"), H("UF_CLIENTE_FORNECEDOR")->AsString()}});
    if (cfop.isNull())
        return;
    Edit1->SetText(cfop.toString());
    Edit1Exit(Edit1);
}

void TF_Nota_Entrada_Detalhe_Novo::ExcluiTitulosDifal(qint64 codigo_empresa, qint64 sequencial_nota_entrada)
{
    if (Valor(QStringLiteral("SELECT coalesce(gerar_titulo_pagar_difal, 0) FROM erp_mat.parametro_materiais WHERE codigo_empresa = :E"),
              {{QStringLiteral("E"), codigo_empresa}}).toInt() != 1)
        return;
    TTransactionScope t(Lista->Q_Nota_Entrada.Database());
    Executa(QStringLiteral("DELETE FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = :N AND sequencial_tributacao_entrada IN "
                           "(SELECT id_tributacao_entrada FROM erp_mat.tributacao_entrada WHERE sequencial_nota_entrada = :N "
                           " AND codigo_tipo_tributacao = 4 AND diferencial_aliquota IS NOT NULL AND tipo_imposto = 1)"),
            {{QStringLiteral("N"), sequencial_nota_entrada}});
    t.Commit();
}

QString TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(int CFOP, int Tipo_Imposto, int Tipo_Tributacao, int Codigo_empresa)
{
    return Valor(QStringLiteral("SELECT observacao FROM erp_mat.observacao_imposto WHERE sequencial_natureza_operacao = :CFOP "
                                "AND codigo_tipo_imposto = :IMPOSTO AND codigo_tipo_tributacao = :TIPO "
                                "AND (codigo_empresa = :EMPRESA OR codigo_empresa IS NULL) "
                                "ORDER BY codigo_empresa NULLS LAST, id_observacao_imposto LIMIT 1"),
                 {{QStringLiteral("CFOP"), CFOP}, {QStringLiteral("IMPOSTO"), Tipo_Imposto}, {QStringLiteral("TIPO"), Tipo_Tributacao},
                  {QStringLiteral("EMPRESA"), Codigo_empresa}})
        .toString();
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaTributacao()
{
    const bool linhas = Q_Grid_Tributacao.Active() && !Q_Grid_Tributacao.IsEmpty();
    if (TabSheetItens->TabVisible()) {
        b_exclui_tributacao->SetEnabled(linhas &&
                                        Q_Grid_Tributacao.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("A"));
    } else {
        b_exclui_tributacao->SetEnabled(linhas);
        if (!linhas)
            b_adiciona_tributacao->SetEnabled(true);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick(TObject *)
{
    if (!b_adiciona_tributacao->Enabled())
        return;
    if (Edit1->Text().trimmed().isEmpty()) {
        if (Edit1->isVisible() && Edit1->isEnabled())
            Edit1->SetFocus();
        RecusaNota(QStringLiteral("Informe a Natureza de Operação!"));
    }
    GravaMantendoEdicao();
    AtualizaGridsTributacao();
    F_Tributacao->NovoRegistro(&Q_Grid_Tributacao);
    PageControl1Change(nullptr);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick(TObject *)
{
    if (!b_exclui_tributacao->Enabled())
        return;
    if (!Q_Grid_Tributacao.Active() || Q_Grid_Tributacao.IsEmpty()) {
        Application->MessageBox(QStringLiteral("Não existe Tributação gerada para ser removida!"),
                                QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        return;
    }
    F_Tributacao->ExcluiRegistro(&Q_Grid_Tributacao);
    AtualizaGridsTributacao();
    PageControl1Change(nullptr);
}
