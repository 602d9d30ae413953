#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "CalculoImpostosEntrada.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "EditorItemEntradaComum.h"
#include "LiberacaoValoresItem.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "DistribuicaoItemEntrada.h"
#include "PatrimonioItemEntrada.h"
#include "U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_NotaEntradaRotinas.h"
#include "U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_PesquisaGlobal2.h"
#include "U_RegraImpostoEntrada.h"

#include <QBoxLayout>
#include <QGridLayout>

QPointer<TF_Nota_Entrada_Detalhe_Item_Novo> F_Nota_Entrada_Detalhe_Item_Novo;

using item_entrada::TAjustandoPaginas;

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(QObject *AOwner, TF_Nota_Entrada_Detalhe_Novo *nota)
    : TF_DetailGrid2(AOwner), NotaDetalhe(nota)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo"));
    SetCaption(QStringLiteral("Detalhes Item Entrada"));
    TDataSource *ds = &nota->DS_Item_Entrada;

    auto edit = [&](QWidget *pai, const char *nome, const char *campo, int largura = 90) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(largura);
        return e;
    };
    auto texto = [&](QWidget *pai, const char *nome, const char *campo, int largura = 200) {
        auto *t = new TDBText(pai, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        t->setMinimumWidth(largura);
        return t;
    };
    auto chave = [&](QWidget *pai, const char *nome, const char *campo, const char *caption) {
        auto *c = new TDBCheckBox(pai, QString::fromLatin1(nome), QString::fromUtf8(caption));
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        return c;
    };
    auto botao = [&](QWidget *pai, const char *nome) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    auto rotulo = [](QWidget *pai, const char *texto) { return new TLabel(pai, QString(), QString::fromUtf8(texto)); };

    // Code panel.
    pnlCodigo = new TPanel(this, QStringLiteral("pnlCodigo"));
    {
        auto *g = new QGridLayout(pnlCodigo);
        g->setContentsMargins(4, 4, 4, 4);
        g->setVerticalSpacing(3);
        DBEdit1 = edit(pnlCodigo, "DBEdit1", "CODIGO_MATERIAL", 80);
        b_fornecedor = botao(pnlCodigo, "b_fornecedor");
        DBEdit1->SetLookupButton(b_fornecedor);
        DBText1 = texto(pnlCodigo, "DBText1", "NOME_MATERIAL", 320);
        Edit1 = new TEdit(pnlCodigo, QStringLiteral("Edit1"));
        Edit1->setMinimumWidth(110);
        DBEdit11 = edit(pnlCodigo, "DBEdit11", "CODIGO_ALMOXARIFADO", 60);
        b_almoxarifado = botao(pnlCodigo, "b_almoxarifado");
        DBEdit11->SetLookupButton(b_almoxarifado);
        DBText2 = texto(pnlCodigo, "DBText2", "NOME_ALMOXARIFADO", 220);
        Q_Unidade.SetName(QStringLiteral("Q_Unidade"));
        Q_Unidade.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ u.codigo_unidade_medida, u.descricao FROM erp_mat.unidade_medida u "
            "JOIN erp_mat.conversao_unidade c ON c.unidade_medida_conversao = u.codigo_unidade_medida "
            "WHERE c.codigo_material = :material ORDER BY u.codigo_unidade_medida"));
        DS_Unidade.SetDataSet(&Q_Unidade);
        DBLookupComboBox1 = new TDBLookupComboBox(pnlCodigo, QStringLiteral("DBLookupComboBox1"));
        DBLookupComboBox1->SetDataSource(ds);
        DBLookupComboBox1->SetDataField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
        DBLookupComboBox1->SetListSource(&DS_Unidade);
        DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
        DBLookupComboBox1->SetListField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
        DBLookupComboBox1->setMinimumWidth(70);
        DBTextUnidade = texto(pnlCodigo, "DBTextUnidade", "UNIDADE_ENTRADA", 50);
        cbAplicacaoDireta = chave(pnlCodigo, "cbAplicacaoDireta", "APLICACAO_DIRETA", "Aplicação Direta");
        DBMemoDetalhes = new TDBMemo(pnlCodigo, QStringLiteral("DBMemoDetalhes"));
        DBMemoDetalhes->SetDataSource(ds);
        DBMemoDetalhes->SetDataField(QStringLiteral("DETALHES"));
        DBMemoDetalhes->setMaximumHeight(40);
        g->addWidget(rotulo(pnlCodigo, "Material"), 0, 0);
        g->addWidget(DBEdit1, 0, 1);
        g->addWidget(b_fornecedor, 0, 2);
        g->addWidget(DBText1, 0, 3, 1, 3);
        g->addWidget(rotulo(pnlCodigo, "Código Fabricante"), 0, 6);
        g->addWidget(Edit1, 0, 7);
        g->addWidget(rotulo(pnlCodigo, "Almoxarifado"), 1, 0);
        g->addWidget(DBEdit11, 1, 1);
        g->addWidget(b_almoxarifado, 1, 2);
        g->addWidget(DBText2, 1, 3);
        g->addWidget(rotulo(pnlCodigo, "Unidade Compra"), 1, 4);
        g->addWidget(DBLookupComboBox1, 1, 5);
        g->addWidget(rotulo(pnlCodigo, "Unidade Estoque"), 1, 6);
        g->addWidget(DBTextUnidade, 1, 7);
        g->addWidget(cbAplicacaoDireta, 2, 1, 1, 2);
        g->addWidget(rotulo(pnlCodigo, "Detalhes"), 2, 3, Qt::AlignRight);
        g->addWidget(DBMemoDetalhes, 2, 4, 1, 4);
    }
    ClientLayout()->addWidget(pnlCodigo);

    // Values panel.
    pnlValores = new TPanel(this, QStringLiteral("pnlValores"));
    {
        auto *g = new QGridLayout(pnlValores);
        g->setContentsMargins(4, 2, 4, 2);
        g->setVerticalSpacing(2);
        lbQuantidadeCaixa = rotulo(pnlValores, "Quantidade Caixas / Peças");
        DBEditQuantidadeCaixa = edit(pnlValores, "DBEditQuantidadeCaixa", "QUANTIDADE_CAIXA");
        DBEdit2 = edit(pnlValores, "DBEdit2", "QUANTIDADE_CONVERSAO");
        DBEditQuantidadeUnd = edit(pnlValores, "DBEditQuantidadeUnd", "QUANTIDADE_UND");
        DBEdit3 = edit(pnlValores, "DBEdit3", "VALOR_UNITARIO_ITEM");
        DBEdit12 = edit(pnlValores, "DBEdit12", "PERCENTUAL_DESCONTO_ITEM", 60);
        DBEdit17 = edit(pnlValores, "DBEdit17", "VALOR_DESCONTO_ITEM");
        DBEdit14 = edit(pnlValores, "DBEdit14", "VALOR_MERCADORIA");
        DBEdit15 = edit(pnlValores, "DBEdit15", "VALOR_IPI");
        DBEditFrete = edit(pnlValores, "DBEditFrete", "VALOR_FRETE");
        DBEditTotal = edit(pnlValores, "DBEditTotal", "VALOR_TOTAL");
        DBEditTotal->SetReadOnly(true);
        DBEditCusto = edit(pnlValores, "DBEditCusto", "VALOR_UNITARIO");
        DBEditCusto->SetReadOnly(true);
        const std::pair<const char *, QWidget *> campos[] = {
            {"Quantidade Caixas / Peças", DBEditQuantidadeCaixa}, {"Quantidade Compra", DBEdit2},
            {"Quantidade Estoque", DBEditQuantidadeUnd}, {"Valor Unitário", DBEdit3}, {"% Desconto", DBEdit12},
            {"Valor Desconto", DBEdit17}, {"Valor Produtos", DBEdit14}, {"Valor IPI", DBEdit15}, {"Valor Frete", DBEditFrete},
            {"Valor Total", DBEditTotal}, {"Custo Médio Unitário", DBEditCusto}};
        int coluna = 0;
        for (const auto &[titulo, w] : campos) {
            g->addWidget(w == DBEditQuantidadeCaixa ? lbQuantidadeCaixa : rotulo(pnlValores, titulo), (coluna / 6) * 2, coluna % 6);
            g->addWidget(w, (coluna / 6) * 2 + 1, coluna % 6);
            ++coluna;
        }
        auto *creditos = new QHBoxLayout;
        cbIcms = chave(pnlValores, "cbIcms", "CREDITA_ICMS", "ICMS (-)");
        cbIpi = chave(pnlValores, "cbIpi", "CREDITA_IPI", "IPI (-)");
        cbPis = chave(pnlValores, "cbPis", "CREDITA_PIS", "PIS (-)");
        cbCofins = chave(pnlValores, "cbCofins", "CREDITA_COFINS", "COFINS (-)");
        CBICMSST = chave(pnlValores, "CBICMSST", "CREDITA_ICMS_ST", "ICMS ST (+)");
        cbDif = chave(pnlValores, "cbDif", "CREDITA_DIFERENCIAL_ALIQUOTA", "DIF (+)");
        for (TDBCheckBox *c : {cbIcms, cbIpi, cbPis, cbCofins, CBICMSST, cbDif}) {
            creditos->addWidget(c);
            c->OnClick = [this](TObject *) {
                if (isVisible() && EmEdicao())
                    Valor_Unitario();
            };
        }
        creditos->addStretch();
        g->addLayout(creditos, 4, 0, 1, 6);
    }
    ClientLayout()->addWidget(pnlValores);

    // Tax pages.
    gbTributacao = new TGroupBox(this, QStringLiteral("gbTributacao"), QStringLiteral("Tributação"));
    {
        auto *v = new QVBoxLayout(gbTributacao);
        v->setContentsMargins(2, 2, 2, 2);
        PageControl4 = new TPageControl(gbTributacao, QStringLiteral("PageControl4"));
        auto pagina = [&](TTabSheet *&t, const char *nome, const char *caption) {
            t = new TTabSheet(PageControl4, QString::fromLatin1(nome), QString::fromUtf8(caption));
            auto *g = new QGridLayout(t);
            g->setContentsMargins(4, 2, 4, 2);
            g->setVerticalSpacing(2);
            return g;
        };
        auto poe = [&](QGridLayout *g, int linha, int coluna, const char *titulo, QWidget *w) {
            g->addWidget(rotulo(g->parentWidget(), titulo), linha, coluna * 2);
            g->addWidget(w, linha, coluna * 2 + 1);
        };
        {
            QGridLayout *g = pagina(tsICMS, "tsICMS", "ICMS");
            DBEditCfop = edit(tsICMS, "DBEditCfop", "CODIGO_NATUREZA_OPERACAO", 60);
            b_cfop = botao(tsICMS, "b_cfop");
            DBEditCfop->SetLookupButton(b_cfop);
            DBEditSituacao = edit(tsICMS, "DBEditSituacao", "CODIGO_SITUACAO_TRIBUTARIA", 50);
            b_situacao = botao(tsICMS, "b_situacao");
            DBEditSituacao->SetLookupButton(b_situacao);
            DBEditBaseIcms = edit(tsICMS, "DBEditBaseIcms", "BASE_CALCULO_ICMS");
            DBEdit4 = edit(tsICMS, "DBEdit4", "ICMS", 60);
            DBEditReducao = edit(tsICMS, "DBEditReducao", "REDUCAO_ICMS", 60);
            DBEditValorIcms = edit(tsICMS, "DBEditValorIcms", "VALOR_ICMS_NFE");
            DBEditDiferido = edit(tsICMS, "DBEditDiferido", "ICMS_DIFERIDO", 60);
            chkLiberadoICMS = chave(tsICMS, "chkLiberadoICMS", "LIBERADO_VALOR_ICMS_NFE", "Liberado");
            poe(g, 0, 0, "CFOP", DBEditCfop);
            g->addWidget(b_cfop, 0, 2);
            poe(g, 0, 2, "Sit. Tributária ICMS", DBEditSituacao);
            g->addWidget(b_situacao, 0, 6);
            DBText6 = new TLabel(tsICMS, QStringLiteral("DBText6"));
            DBText6->setMaximumWidth(220);
            g->addWidget(DBText6, 0, 7);
            poe(g, 1, 0, "Base Cálculo", DBEditBaseIcms);
            poe(g, 1, 2, "Alíquota", DBEdit4);
            // Beside the base (the columns from 8 on hold the rate difference's group).
            poe(g, 1, 1, "Redução", DBEditReducao);
            poe(g, 2, 0, "Valor ICMS", DBEditValorIcms);
            g->addWidget(chkLiberadoICMS, 2, 2);
            poe(g, 2, 2, "% Diferido", DBEditDiferido);
            Edt_AliquotaDesoneracao = edit(tsICMS, "Edt_AliquotaDesoneracao", "ALIQUOTA_DESONERACAO", 60);
            Edt_ValorDesoneracao = edit(tsICMS, "Edt_ValorDesoneracao", "VALOR_DESONERACAO");
            chkLiberadaValorDesoneracao = chave(tsICMS, "chkLiberadaValorDesoneracao", "LIBERA_VALOR_DESONERACAO1", "");
            chkLiberadaValorDesoneracao->setToolTip(QStringLiteral("Alterar o valor da Desoneração"));
            poe(g, 3, 0, "Alíq. Desoneração", Edt_AliquotaDesoneracao);
            poe(g, 3, 1, "Valor Desoneração", Edt_ValorDesoneracao);
            g->addWidget(chkLiberadaValorDesoneracao, 3, 4);
            gbDiferencial = new TGroupBox(tsICMS, QStringLiteral("gbDiferencial"), QStringLiteral("Diferencial de Alíquota"));
            auto *d = new QGridLayout(gbDiferencial);
            d->setContentsMargins(4, 2, 4, 2);
            DBEditAliquotaOrigem = edit(gbDiferencial, "Edt_AliquotaEstadoOrigem", "ALIQUOTA_ESTADO_ORIGEM", 60);
            DBEditAliquotaInterna = edit(gbDiferencial, "DBEdit37", "ALIQUOTA_ICMS_INTERNO", 60);
            DBEditDifAliquota = edit(gbDiferencial, "DBEdit45", "DIFERENCIAL_ALIQUOTA", 60);
            DBEditBaseDif = edit(gbDiferencial, "DBEditBASEDIFERENCIAL", "BASE_DIFERENCIAL_ALIQUOTA");
            CKLIBERABASEDIF = chave(gbDiferencial, "CKLIBERABASEDIF", "LIBERA_BASE_DIF_ALIQUOTA", "");
            CKLIBERABASEDIF->setToolTip(QStringLiteral("Alterar o valor da base de cálculo diferencial aliquota"));
            DBEditValorDif = edit(gbDiferencial, "Edt_ValorDiferencialAliquota", "VALOR_DIFERENCIAL_ALIQUOTA");
            DBEditValorDif->SetReadOnly(true);
            const std::pair<const char *, QWidget *> dif[] = {
                {"Alíquota Origem", DBEditAliquotaOrigem}, {"Aliq. ICMS Interno", DBEditAliquotaInterna},
                {"Diferencial Aliquota", DBEditDifAliquota}, {"Base Cálculo", DBEditBaseDif},
                {"Valor Dif. Alíquota", DBEditValorDif}};
            int k = 0;
            for (const auto &[titulo, w] : dif) {
                d->addWidget(rotulo(gbDiferencial, titulo), 0, k);
                d->addWidget(w, 1, k++);
                if (w == DBEditBaseDif)
                    d->addWidget(CKLIBERABASEDIF, 1, k++);
            }
            g->addWidget(gbDiferencial, 0, 8, 3, 1);
        }
        {
            QGridLayout *g = pagina(tsICMSST, "tsICMSST", "ICMS ST");
            gbAproveitamentoST = new TGroupBox(tsICMSST, QStringLiteral("gbAproveitamentoST"),
                                               QStringLiteral("Aproveitamento de Crédito"));
            auto *a = new QGridLayout(gbAproveitamentoST);
            a->setContentsMargins(4, 2, 4, 2);
            DBEditBaseSt = edit(gbAproveitamentoST, "DBEditBaseSt", "BASE_CALCULO_ICMS_ST");
            DBEditAliquotaSt = edit(gbAproveitamentoST, "DBEditAliquotaSt", "ALIQUOTA_ICMS_ST", 60);
            DBEditReducaoSt = edit(gbAproveitamentoST, "DBEditReducaoSt", "ALIQUOTA_REDUCAO_ICMS_ST", 60);
            DBEditValorSt = edit(gbAproveitamentoST, "DBEditValorSt", "VALOR_ICMS_ST");
            poe(a, 0, 0, "Base Cálculo", DBEditBaseSt);
            poe(a, 0, 1, "Alíquota", DBEditAliquotaSt);
            poe(a, 1, 0, "Redução", DBEditReducaoSt);
            poe(a, 1, 1, "Valor ICMS ST", DBEditValorSt);
            DBEditMargemSt = edit(gbAproveitamentoST, "DBEditMargemSt", "MARGEM_ICMS_ST", 60);
            poe(a, 2, 0, "MVA (%)", DBEditMargemSt);
            lbIcmsStCalculado = new TLabel(gbAproveitamentoST, QStringLiteral("lbIcmsStCalculado"));
            a->addWidget(lbIcmsStCalculado, 3, 0, 1, 4);
            DBEditMargemSt->OnExit = [this](TObject *) { AtualizaIcmsStCalculado(); };
            DBEditValorSt->OnExit = [this](TObject *) { AtualizaIcmsStCalculado(); };
            g->addWidget(gbAproveitamentoST, 0, 0);
            gbSemAproveitamentoST = new TGroupBox(tsICMSST, QStringLiteral("gbSemAproveitamentoST"),
                                                  QStringLiteral("Sem Aproveitamento de Crédito"));
            auto *r = new QGridLayout(gbSemAproveitamentoST);
            r->setContentsMargins(4, 2, 4, 2);
            Q_FormatoICMSSTRetido.SetName(QStringLiteral("Q_FormatoICMSSTRetido"));
            Q_FormatoICMSSTRetido.SQL.SetText(QStringLiteral(
                "SELECT /*PRG #1757*/ CAST(NULL AS integer) AS codigo, CAST('' AS varchar) AS descricao, 0 AS ordem UNION ALL "
                "SELECT codigo, descricao, 1 FROM erp_fis.vw_formato_icms_st_retido ORDER BY ordem, codigo"));
            DS_FormatoICMSSTRetido.SetDataSet(&Q_FormatoICMSSTRetido);
            DBLCBFormatoICMSST = new TDBLookupComboBox(gbSemAproveitamentoST, QStringLiteral("DBLCBFormatoICMSST"));
            DBLCBFormatoICMSST->SetDataSource(ds);
            DBLCBFormatoICMSST->SetDataField(QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
            DBLCBFormatoICMSST->SetListSource(&DS_FormatoICMSSTRetido);
            DBLCBFormatoICMSST->SetKeyField(QStringLiteral("CODIGO"));
            DBLCBFormatoICMSST->SetListField(QStringLiteral("DESCRICAO"));
            DBLCBFormatoICMSST->setMinimumWidth(280);
            DBEditBaseStRetido = edit(gbSemAproveitamentoST, "DBEditBaseStRetido", "BASE_CALCULO_ICMS_ST_RETIDO");
            DBEditAliquotaStRetido = edit(gbSemAproveitamentoST, "DBEditAliquotaStRetido", "ALIQUOTA_ICMS_ST_RETIDO", 60);
            DBEditReducaoStRetido = edit(gbSemAproveitamentoST, "DBEditReducaoStRetido", "ALIQUOTA_RED_ICMS_ST_RETIDO", 60);
            DbEdtValorSAproveitamentoICMSST =
                edit(gbSemAproveitamentoST, "DbEdtValorSAproveitamentoICMSST", "VALOR_ICMS_ST_RETIDO");
            r->addWidget(rotulo(gbSemAproveitamentoST, "Formato"), 0, 0);
            r->addWidget(DBLCBFormatoICMSST, 0, 1, 1, 3);
            poe(r, 1, 0, "Base Cálculo", DBEditBaseStRetido);
            poe(r, 1, 1, "Alíquota", DBEditAliquotaStRetido);
            poe(r, 2, 0, "Redução", DBEditReducaoStRetido);
            poe(r, 2, 1, "Valor", DbEdtValorSAproveitamentoICMSST);
            g->addWidget(gbSemAproveitamentoST, 0, 1);
            DBLCBFormatoICMSST->OnChange = [this](TObject *) { DBLCBFormatoICMSSTCloseUp(); };
            DbEdtValorSAproveitamentoICMSST->OnExit = [this](TObject *) { DbEdtValorSAproveitamentoICMSSTExit(); };
        }
        {
            QGridLayout *g = pagina(tsIPI, "tsIPI", "IPI");
            DBEditSituacaoIPI = edit(tsIPI, "DBEditSituacaoIPI", "SITUACAO_TRIBUTARIA_IPI", 50);
            DBEditBaseIpi = edit(tsIPI, "DBEditBaseIpi", "BASE_CALCULO_IPI");
            DBEdit5 = edit(tsIPI, "DBEdit5", "IPI", 60);
            DBEditValorIpiNfe = edit(tsIPI, "DBEditValorIpiNfe", "VALOR_IPI_NFE");
            chkLiberadoIPI = chave(tsIPI, "chkLiberadoIPI", "LIBERADO_VALOR_IPI_NFE", "Liberado");
            poe(g, 0, 0, "Sit. Tributária", DBEditSituacaoIPI);
            poe(g, 0, 1, "Base Cálculo", DBEditBaseIpi);
            DBText13 = new TLabel(tsIPI, QStringLiteral("DBText13"));
            DBText13->setMaximumWidth(320);
            g->addWidget(DBText13, 0, 4, 1, 2);
            poe(g, 1, 0, "Alíquota", DBEdit5);
            poe(g, 1, 1, "Valor IPI", DBEditValorIpiNfe);
            g->addWidget(chkLiberadoIPI, 1, 4);
        }
        {
            QGridLayout *g = pagina(tsPISCOFINS, "tsPISCOFINS", "PIS/COFINS");
            DBEditSituacaoPIS = edit(tsPISCOFINS, "DBEditSituacaoPIS", "SITUACAO_TRIBUTARIA_PIS", 50);
            DBEditBaseCredito = edit(tsPISCOFINS, "DBEditBaseCredito", "CODIGO_BASE_CREDITO", 50);
            DBEditTipoCredito = edit(tsPISCOFINS, "DBEditTipoCredito", "CODIGO_TIPO_CREDITO", 50);
            DBEditBasePis = edit(tsPISCOFINS, "DBEditBasePis", "BASE_CALCULO_PIS");
            DBEditAliquotaPis = edit(tsPISCOFINS, "DBEditAliquotaPis", "ALIQUOTA_PERCENTUAL_PIS", 60);
            DBEditValorPis = edit(tsPISCOFINS, "DBEditValorPis", "VALOR_PIS_NFE");
            DBEditBaseCofins = edit(tsPISCOFINS, "DBEditBaseCofins", "BASE_CALCULO_COFINS");
            DBEditAliquotaCofins = edit(tsPISCOFINS, "DBEditAliquotaCofins", "ALIQUOTA_PERCENTUAL_COFINS", 60);
            DBEditValorCofins = edit(tsPISCOFINS, "DBEditValorCofins", "VALOR_COFINS_NFE");
            chkLiberadoPIS = chave(tsPISCOFINS, "chkLiberadoPIS", "LIBERADO_VALOR_PIS_NFE", "Liberado");
            chkLiberadoCOFINS = chave(tsPISCOFINS, "chkLiberadoCOFINS", "LIBERADO_VALOR_COFINS_NFE", "Liberado");
            poe(g, 0, 0, "Situação Tributária", DBEditSituacaoPIS);
            poe(g, 0, 1, "Base Crédito", DBEditBaseCredito);
            poe(g, 0, 2, "Tipo Crédito", DBEditTipoCredito);
            DBText16 = new TLabel(tsPISCOFINS, QStringLiteral("DBText16"));
            DBText16->setMaximumWidth(320);
            g->addWidget(DBText16, 0, 6, 1, 2);
            poe(g, 1, 0, "Base PIS", DBEditBasePis);
            poe(g, 1, 1, "Alíquota PIS", DBEditAliquotaPis);
            poe(g, 1, 2, "Valor PIS", DBEditValorPis);
            g->addWidget(chkLiberadoPIS, 1, 6);
            poe(g, 2, 0, "Base COFINS", DBEditBaseCofins);
            poe(g, 2, 1, "Alíquota COFINS", DBEditAliquotaCofins);
            poe(g, 2, 2, "Valor COFINS", DBEditValorCofins);
            g->addWidget(chkLiberadoCOFINS, 2, 6);
        }
        {
            QGridLayout *g = pagina(tsISS, "tsISS", "ISS");
            DBEditBaseIss = edit(tsISS, "DBEditBaseIss", "BASE_CALCULO_ISS");
            DBEditAliquotaIss = edit(tsISS, "DBEditAliquotaIss", "ALIQUOTA_ISS", 60);
            DBEditValorIss = edit(tsISS, "DBEditValorIss", "VALOR_ISS");
            chkLiberadoISS = chave(tsISS, "chkLiberadoISS", "LIBERADO_VALOR_ISS", "Liberado");
            poe(g, 0, 0, "Base Cálculo", DBEditBaseIss);
            poe(g, 0, 1, "Alíquota", DBEditAliquotaIss);
            poe(g, 1, 0, "Valor ISS", DBEditValorIss);
            g->addWidget(chkLiberadoISS, 1, 2);
        }
        {
            QGridLayout *g = pagina(tsIVA, "tsIVA", "IVA");
            edtIvaBase = edit(tsIVA, "edtIvaBase", "BASE_CALCULO_ICMS");
            edtIvaAliquota = edit(tsIVA, "edtIvaAliquota", "ICMS", 60);
            edtIvaValor = edit(tsIVA, "edtIvaValor", "VALOR_ICMS_NFE");
            poe(g, 0, 0, "Base Imponible", edtIvaBase);
            poe(g, 0, 1, "Tasa", edtIvaAliquota);
            poe(g, 0, 2, "Valor IVA", edtIvaValor);
            DBEditRubro = edit(tsIVA, "DBEditRubro", "CODIGO_SITUACAO_TRIBUTARIA", 50);
            B_Rubro = botao(tsIVA, "B_Rubro");
            DBEditRubro->SetLookupButton(B_Rubro);
            lbRubro = new TLabel(tsIVA, QStringLiteral("lbRubro"));
            DBEditInciso = edit(tsIVA, "DBEditInciso", "IVA_INCISO", 60);
            DBEditCasilla = edit(tsIVA, "DBEditCasilla", "IVA_CAIXA", 60);
            poe(g, 1, 0, "Rubro", DBEditRubro);
            g->addWidget(B_Rubro, 1, 2);
            g->addWidget(lbRubro, 1, 3, 1, 3);
            poe(g, 2, 0, "Inciso", DBEditInciso);
            poe(g, 2, 1, "Casilla", DBEditCasilla);
        }
        {
            QGridLayout *g = pagina(tbDifal, "tbDifal", "DIFAL");
            const std::tuple<TDBEdit **, const char *, const char *, const char *> campos[] = {
                {&edtDifaBaseCalcUFTermino, "edtDifaBaseCalcUFTermino", "DIFAL_BASE_ICMS_DESTINO", "Base Calc. UF Término"},
                {&edtDifaAliquotaUFDestino, "edtDifaAliquotaUFDestino", "DIFAL_ALIQUOTA_ICMS_DESTINO", "Alíquota UF Término"},
                {&edtDifaPercentualPartilha, "edtDifaPercentualPartilha", "DIFAL_PERCENTUAL_PARTILHA", "Percentual Partilha"},
                {&edtAliquotaReducaoUfDest, "edtAliquotaReducaoUfDest", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "Alíq. Redução UF Término"},
                {&edtDifaAliquotaInterEstadual, "edtDifaAliquotaInterEstadual", "DIFAL_ALIQUOTA_INTERESTADUAL",
                 "Alíquota InterEstadual"},
                {&edtDifaValorICMSInicio, "edtDifaValorICMSInicio", "DIFAL_VALOR_ICMS_INICIO", "Valor ICMS Início"},
                {&edtDifaValorICMSDestino, "edtDifaValorICMSDestino", "DIFAL_VALOR_ICMS_DESTINO", "Valor ICMS Término"},
                {&edtDifaPercentualPobreza, "edtDifaPercentualPobreza", "DIFAL_PERCENTUAL_POBREZA", "% Combate Pobreza"},
                {&edtDifaValorCombatePobreza, "edtDifaValorCombatePobreza", "DIFAL_VALOR_COMBATE_POBREZA", "Valor Combate Pobreza"}};
            int k = 0;
            for (const auto &[e, nome, campo, titulo] : campos) {
                *e = edit(tbDifal, nome, campo, 80);
                g->addWidget(rotulo(tbDifal, titulo), (k / 5) * 2, k % 5);
                g->addWidget(*e, (k / 5) * 2 + 1, k % 5);
                ++k;
            }
            btnCalculoDifal = new TSpeedButton(tbDifal, QStringLiteral("btnCalculoDifal"));
            btnCalculoDifal->SetCaption(QStringLiteral("Calcular"));
            g->addWidget(btnCalculoDifal, 3, 4);
        }
        {
            QGridLayout *g = pagina(tsPrevidencia, "tsPrevidencia", "Previdência");
            cbPossuiRetencao = chave(tsPrevidencia, "cbPossuiRetencao", "PREV_POSSUI_CONTRIBUICAO",
                                     "Possui Retenção da Contribuição Previdenciária");
            DBEditTipoImposto = edit(tsPrevidencia, "edtTipoImposto", "CODIGO_TIPO_IMPOSTO", 50);
            DBEditTipoServico = edit(tsPrevidencia, "edtTipoServico", "CODIGO_TIPO_SERVICO", 80);
            btnTipoImposto = botao(tsPrevidencia, "btnTipoImposto");
            btnTipoServico = botao(tsPrevidencia, "btnTipoServico");
            DBEditTipoImposto->SetLookupButton(btnTipoImposto);
            DBEditTipoServico->SetLookupButton(btnTipoServico);
            txtTipoImposto = new TLabel(tsPrevidencia, QStringLiteral("txtTipoImposto"));
            txtTipoServico = new TLabel(tsPrevidencia, QStringLiteral("txtTipoServico"));
            g->addWidget(cbPossuiRetencao, 0, 0, 1, 6);
            g->addWidget(rotulo(tsPrevidencia, "Tipo Imposto"), 1, 0);
            g->addWidget(DBEditTipoImposto, 1, 1);
            g->addWidget(btnTipoImposto, 1, 2);
            g->addWidget(txtTipoImposto, 1, 3);
            g->addWidget(rotulo(tsPrevidencia, "Tipo Serviço"), 1, 4);
            g->addWidget(DBEditTipoServico, 1, 5);
            g->addWidget(btnTipoServico, 1, 6);
            g->addWidget(txtTipoServico, 1, 7);
            pgctrlPrevidRetencoes = new TPageControl(tsPrevidencia, QStringLiteral("pgctrlPrevidRetencoes"));
            tbPrincipal = new TTabSheet(pgctrlPrevidRetencoes, QStringLiteral("tbPrincipal"), QStringLiteral("Retenção Principal"));
            tbAdicional = new TTabSheet(pgctrlPrevidRetencoes, QStringLiteral("tbAdicional"), QStringLiteral("Retenção Adicional"));
            auto grade = [&](TTabSheet *t) {
                auto *r = new QGridLayout(t);
                r->setContentsMargins(4, 2, 4, 2);
                r->setVerticalSpacing(2);
                return r;
            };
            auto valor = [&](QGridLayout *r, TTabSheet *t, TDBEdit *&e, const char *nome, const char *campo, const char *titulo,
                             int coluna) {
                e = edit(t, nome, campo, 80);
                r->addWidget(rotulo(t, titulo), 0, coluna);
                r->addWidget(e, 1, coluna);
            };
            QGridLayout *pr = grade(tbPrincipal);
            valor(pr, tbPrincipal, edtPrevBaseCalculo, "edtPrevBaseCalculo", "PREV_BASE_CALCULO", "Base Retenção", 0);
            valor(pr, tbPrincipal, edtPrincipalAliq, "edtPrincipalAliq", "PREV_ALIQUOTA", "Alíquota", 1);
            valor(pr, tbPrincipal, edtPrincipalRetApurada, "edtPrincipalRetApurada", "PREV_RETENCAO_PRINCIPAL",
                  "Retenção Apurada (+)", 2);
            chkLiberaRetencaoPrincipal = chave(tbPrincipal, "chkLiberaRetencaoPrincipal", "LIBERA_RETENCAO_PRINCIPAL", "");
            pr->addWidget(chkLiberaRetencaoPrincipal, 1, 3);
            valor(pr, tbPrincipal, edtPrincipalSub, "edtPrincipalSub", "PREV_RETENCAO_SUBCONTRATADO", "Ret. Subcontratados (-)", 4);
            valor(pr, tbPrincipal, edtPrincipalRetido, "edtPrincipalRetido", "PREV_VALOR_PROCESSO_PRINCIPAL",
                  "Não Retidos por Processos (-)", 5);
            lblPrevProcessoPrincipal = new TSpeedButton(tbPrincipal, QStringLiteral("lblPrevProcessoPrincipal"));
            lblPrevProcessoPrincipal->SetCaption(QStringLiteral("Detalhes"));
            pr->addWidget(lblPrevProcessoPrincipal, 2, 5);
            valor(pr, tbPrincipal, edtPrincipalTotal, "edtPrincipalTotal", "PREV_TOTAL_PRINCIPAL", "TOTAL   = ", 6);
            QGridLayout *ad = grade(tbAdicional);
            valor(ad, tbAdicional, edt15Anos, "edt15Anos", "PREV_BASE_15_ANOS", "15 anos", 0);
            valor(ad, tbAdicional, edtAliq15Anos, "edtAliq15Anos", "PREV_ALIQUOTA_15_ANOS", "%", 1);
            valor(ad, tbAdicional, edt20anos, "edt20anos", "PREV_BASE_20_ANOS", "20 anos", 2);
            valor(ad, tbAdicional, edtAliq20Anos, "edtAliq20Anos", "PREV_ALIQUOTA_20_ANOS", "%", 3);
            valor(ad, tbAdicional, edt25Anos, "edt25Anos", "PREV_BASE_25_ANOS", "25 anos", 4);
            valor(ad, tbAdicional, edtAliq25Anos, "edtAliq25Anos", "PREV_ALIQUOTA_25_ANOS", "%", 5);
            valor(ad, tbAdicional, edtAdicionalApurada, "edtAdicionalApurada", "PREV_RETENCAO_ADICIONAL", "Retenção Apurada (+)", 6);
            chkLiberaRetencaoAdicional = chave(tbAdicional, "chkLiberaRetencaoAdicional", "LIBERA_RETENCAO_ADICIONAL", "");
            ad->addWidget(chkLiberaRetencaoAdicional, 1, 7);
            valor(ad, tbAdicional, edtValorProcessoAdicional, "edtValorProcessoAdicional", "PREV_VALOR_PROCESSO_ADICIONAL",
                  "Não Retido por Processo (-)", 8);
            lblPrevProcessoAdicional = new TSpeedButton(tbAdicional, QStringLiteral("lblPrevProcessoAdicional"));
            lblPrevProcessoAdicional->SetCaption(QStringLiteral("Detalhes"));
            ad->addWidget(lblPrevProcessoAdicional, 2, 8);
            valor(ad, tbAdicional, edtAdicionalTotal, "edtAdicionalTotal", "PREV_TOTAL_ADICIONAL", "TOTAL    =", 9);
            g->addWidget(pgctrlPrevidRetencoes, 2, 0, 1, 8);
            edtTotalGeralPrevidencia = edit(tsPrevidencia, "edtTotalGeralPrevidencia", "PREV_TOTAL_GERAL", 90);
            g->addWidget(rotulo(tsPrevidencia, "Total Retenção"), 3, 5);
            g->addWidget(edtTotalGeralPrevidencia, 3, 6, 1, 2);
            lbRetidoPrevidencia = new TLabel(tsPrevidencia, QStringLiteral("lbRetidoPrevidencia"));
            g->addWidget(lbRetidoPrevidencia, 4, 0, 1, 8);
            for (TDBEdit *e : {edtPrincipalTotal, edtAdicionalTotal, edtTotalGeralPrevidencia, edtPrincipalRetido,
                               edtValorProcessoAdicional}) {
                e->SetReadOnly(true);
                e->SetColor(clBtnFace);
            }
        }
        v->addWidget(PageControl4);
    }
    ClientLayout()->addWidget(gbTributacao);

    // Lower pages.
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Distribuição Financeira"));
    TabLoteValidade = new TTabSheet(PageControl1, QStringLiteral("TabLoteValidade"), QStringLiteral("Lote Validade"));
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Patrimônio"));
    TS_Importacao = new TTabSheet(PageControl1, QStringLiteral("TS_Importacao"), QStringLiteral("Importação"));
    {
        auto *v = new QVBoxLayout(TabLoteValidade);
        v->setContentsMargins(2, 2, 2, 2);
        auto *botoes = new QHBoxLayout;
        auto lote = [&](TSpeedButton *&b, const char *nome, const char *caption) {
            b = new TSpeedButton(TabLoteValidade, QString::fromLatin1(nome));
            b->SetCaption(QString::fromUtf8(caption));
            botoes->addWidget(b);
        };
        lote(b_AdicionaLote, "b_AdicionaLote", "Adiciona");
        lote(b_ModificaLote, "b_ModificaLote", "Modifica");
        lote(b_ExcluiLote, "b_ExcluiLote", "Exclui");
        botoes->addStretch();
        botoes->addWidget(rotulo(TabLoteValidade, "Total do Lote"));
        DBTextTotalLote = new TDBText(TabLoteValidade, QStringLiteral("DBTextTotalLote"));
        DBTextTotalLote->SetDataSource(&DS_TotalLote);
        DBTextTotalLote->SetDataField(QStringLiteral("QUANTIDADE"));
        DBTextTotalLote->setMinimumWidth(90);
        botoes->addWidget(DBTextTotalLote);
        botoes->addWidget(texto(TabLoteValidade, "DBTextUnidadeLote", "CODIGO_UNIDADE_MEDIDA", 40));
        v->addLayout(botoes);
        Q_LoteValidade.SetName(QStringLiteral("Q_LoteValidade"));
        Q_LoteValidade.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ l.id_lote_validade, l.sequencial_item_entrada, l.sequencial_produto, p.codigo_produto, "
            "p.nome AS descricao, u.descricao AS descricao_unidade_medida, l.quantidade, l.data_validade, "
            "l.numero_lote_fabrica, l.documento, l.referencia, l.referencia2 FROM erp_mat.lote_validade l "
            "LEFT JOIN erp_ven.produto p ON p.sequencial_produto = l.sequencial_produto "
            "LEFT JOIN erp_mat.unidade_medida u ON u.codigo_unidade_medida = p.codigo_unidade_medida "
            "WHERE l.sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA AND NOT EXISTS (SELECT 1 FROM "
            "erp_mat.lote_validade_transferencia t WHERE t.id_lote_validade = l.id_lote_validade AND t.sequencial_item_entrada = "
            "l.sequencial_item_entrada) "
            "UNION ALL SELECT l.id_lote_validade, t.sequencial_item_entrada, l.sequencial_produto, p.codigo_produto, p.nome, "
            "u.descricao, t.quantidade, l.data_validade, l.numero_lote_fabrica, l.documento, l.referencia, l.referencia2 FROM "
            "erp_mat.lote_validade_transferencia t JOIN erp_mat.lote_validade l ON l.id_lote_validade = t.id_lote_validade "
            "LEFT JOIN erp_ven.produto p ON p.sequencial_produto = l.sequencial_produto "
            "LEFT JOIN erp_mat.unidade_medida u ON u.codigo_unidade_medida = p.codigo_unidade_medida "
            "WHERE t.sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA ORDER BY 1"));
        Q_LoteValidade.SetCachedUpdates(true);
        Upd_LoteValidade.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO erp_mat.lote_validade (id_lote_validade, sequencial_item_entrada, sequencial_produto, quantidade, "
            "data_validade, numero_lote_fabrica, documento, referencia, referencia2) VALUES (:ID_LOTE_VALIDADE, "
            ":SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_VALIDADE, :NUMERO_LOTE_FABRICA, :DOCUMENTO, "
            ":REFERENCIA, :REFERENCIA2)"));
        // A batch transferred to the item changes the quantity of its transfer, never the batch it came from.
        Upd_LoteValidade.ModifySQL.SetText(QStringLiteral(
            "WITH t AS (UPDATE erp_mat.lote_validade_transferencia SET quantidade = :QUANTIDADE WHERE id_lote_validade = "
            ":OLD_ID_LOTE_VALIDADE AND sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA) "
            "UPDATE erp_mat.lote_validade SET sequencial_produto = :SEQUENCIAL_PRODUTO, quantidade = :QUANTIDADE, "
            "data_validade = :DATA_VALIDADE, numero_lote_fabrica = :NUMERO_LOTE_FABRICA, documento = :DOCUMENTO, "
            "referencia = :REFERENCIA, referencia2 = :REFERENCIA2 WHERE id_lote_validade = :OLD_ID_LOTE_VALIDADE AND "
            "sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA"));
        Upd_LoteValidade.DeleteSQL.SetText(QStringLiteral(
            "WITH t AS (DELETE FROM erp_mat.lote_validade_transferencia WHERE id_lote_validade = :OLD_ID_LOTE_VALIDADE AND "
            "sequencial_item_entrada = :OLD_SEQUENCIAL_ITEM_ENTRADA) DELETE FROM erp_mat.lote_validade WHERE id_lote_validade = "
            ":OLD_ID_LOTE_VALIDADE AND sequencial_item_entrada = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
        Q_LoteValidade.SetUpdateObject(&Upd_LoteValidade);
        DS_LoteValidade.SetDataSet(&Q_LoteValidade);
        Q_TotalLote.SetName(QStringLiteral("Q_TotalLote"));
        Q_TotalLote.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ coalesce(sum(erp_ven.pkg_conta_corrente_produto__quantidade_convertida(x.sequencial_produto, "
            "x.quantidade)), 0) AS quantidade FROM (SELECT l.sequencial_produto, l.quantidade FROM erp_mat.lote_validade l WHERE "
            "l.sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA UNION ALL SELECT l.sequencial_produto, t.quantidade FROM "
            "erp_mat.lote_validade_transferencia t JOIN erp_mat.lote_validade l ON l.id_lote_validade = t.id_lote_validade WHERE "
            "t.sequencial_item_entrada = :SEQUENCIAL_ITEM_ENTRADA) x"));
        DS_TotalLote.SetDataSet(&Q_TotalLote);
        Q_TotalLote.AfterOpen = [this](TDataSet *) {
            Q_TotalLote.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
        };
        Q_LoteValidade.AfterOpen = [this](TDataSet *) {
            Q_LoteValidade.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
        };
        // Batches are inserted only by "Adiciona".
        Q_LoteValidade.BeforeInsert = [this](TDataSet *) {
            if (Q_LoteValidade.Tag == 0)
                Abort();
        };
        Q_LoteValidade.BeforePost = [this](TDataSet *) {
            // The cursor put on a refused column is no column exit of the user's.
            TAjustandoPaginas postando(m_postandoLote);
            auto l = [&](const char *c) { return Q_LoteValidade.FieldByName(QString::fromLatin1(c)); };
            auto recusa = [&](const char *texto, int coluna) {
                MessageDlg(QString::fromUtf8(texto), mtError, {mbOK});
                DBGrid2->SetSelectedIndex(coluna);
                Abort();
            };
            if (!ClickAdiciona) {
                if (l("QUANTIDADE")->AsFloat() == 0)
                    recusa("Quantidade do Lote não pode ser zero! ", 4);
                if (l("DATA_VALIDADE")->IsNull())
                    recusa("Data de Validade não pode ser nula! ", 5);
                if (l("NUMERO_LOTE_FABRICA")->AsString().isEmpty())
                    recusa("Número do Lote não pode ser nulo! ", 6);
                if (!(l("DATA_VALIDADE")->AsDateTime() > DataHoraServidor()))
                    recusa("Data de Validade tem que ser maior que a Data Atual !", 5);
            }
            if (l("SEQUENCIAL_ITEM_ENTRADA")->IsNull()) {
                MessageDlg(QStringLiteral("Sequencial Item Entrada não pode ser nulo !"), mtError, {mbOK});
                Abort();
            }
        };
        Q_LoteValidade.AfterPost = [this](TDataSet *) {
            if (Q_LoteValidade.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().isEmpty()) {
                Q_LoteValidade.Delete();
                Abort();
            }
            item_entrada::GravaNaHora(Q_LoteValidade);
            Q_TotalLote.Close();
            Q_TotalLote.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
            Q_TotalLote.Open();
            if (Q_TotalLote.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > V("QUANTIDADE_UND") + 1e-9) {
                MessageDlg(QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"), mtError, {mbOK});
                Abort();
            }
        };
        DBGrid2 = new TDBGrid(TabLoteValidade, QStringLiteral("DBGrid2"));
        DBGrid2->SetDataSource(&DS_LoteValidade);
        const std::pair<const char *, const char *> colunas[] = {
            {"ID_LOTE_VALIDADE", "Nº Lote"}, {"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Produto"},
            {"DESCRICAO_UNIDADE_MEDIDA", "Unidade"}, {"QUANTIDADE", "Qtde"}, {"DATA_VALIDADE", "Validade"},
            {"NUMERO_LOTE_FABRICA", "N° Lote Fábrica"}, {"DOCUMENTO", "At./Cert."}, {"REFERENCIA", "Pureza"},
            {"REFERENCIA2", "Germinação"}};
        for (const auto &[campo, titulo] : colunas)
            DBGrid2->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
        v->addWidget(DBGrid2, 1);
        // Leaving the batch-number or the last column stores the row (a row without product goes);
        // leaving quantity or validity of a row being changed stores it once the three are typed.
        DBGrid2->OnColExit = [this](TObject *) {
            TQuery &l = Q_LoteValidade;
            if (m_postandoLote)
                return;
            if (!l.Active() || l.IsEmpty())
                Abort();
            const int coluna = DBGrid2->ExitingIndex();
            const bool editando = l.State() == dsEdit || l.State() == dsInsert;
            if (coluna == 6 || coluna == 9) {
                if (l.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().isEmpty()) {
                    l.Delete();
                    Abort();
                }
                if (editando)
                    l.Post();
            } else if ((coluna == 4 || coluna == 5) && l.State() == dsEdit && !l.FieldByName(QStringLiteral("DATA_VALIDADE"))->IsNull() &&
                       l.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() != 0 &&
                       !l.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))->AsString().isEmpty()) {
                l.Post();
            }
        };
        b_AdicionaLote->OnClick = [this](TObject *s) { b_AdicionaLoteClick(s); };
        b_ModificaLote->OnClick = [this](TObject *s) { b_ModificaLoteClick(s); };
        b_ExcluiLote->OnClick = [this](TObject *s) { b_ExcluiLoteClick(s); };
    }
    {
        auto *v = new QVBoxLayout(TS_Importacao);
        v->setContentsMargins(2, 2, 2, 2);
        PageControl2 = new TPageControl(TS_Importacao, QStringLiteral("PageControl2"));
        TS_Declaracao = new TTabSheet(PageControl2, QStringLiteral("TS_Declaracao"), QStringLiteral("Declaração de Importação"));
        TS_Valores = new TTabSheet(PageControl2, QStringLiteral("TS_Valores"), QStringLiteral("Valores"));
        TS_Adicao = new TTabSheet(PageControl2, QStringLiteral("TS_Adicao"), QStringLiteral("Adição"));
        TS_Intermediador = new TTabSheet(PageControl2, QStringLiteral("TS_Intermediador"), QStringLiteral("Intermediador"));
        {
            auto *gi = new QGridLayout(TS_Intermediador);
            rgViaTransporteIntermediador = new TDBRadioGroup(TS_Intermediador, QStringLiteral("rgViaTransporteIntermediador"),
                                                             QStringLiteral("Via Transporte Intermediador"));
            rgViaTransporteIntermediador->SetColumns(2);
            const char *vias[] = {"Marítima", "Fluvial", "Lacustre", "Aérea", "Postar", "Ferroviária", "Rodoviária",
                                  "Conduto / Rede Transmissão", "Meios Próprios", "Entrada / Saída Ficta", "Courier", "Em mãos",
                                  "Por reboque"};
            int n = 0;
            for (const char *via : vias) {
                rgViaTransporteIntermediador->Items->Add(QString::fromUtf8(via));
                rgViaTransporteIntermediador->Values->Add(QString::number(++n));
            }
            rgViaTransporteIntermediador->SetDataSource(ds);
            rgViaTransporteIntermediador->SetDataField(QStringLiteral("TPVIA_TRANSPORTE_INTERMEDIARIO"));
            rgTipoIntermediador = new TDBRadioGroup(TS_Intermediador, QStringLiteral("rgTipoIntermediador"),
                                                    QStringLiteral("Tipo Intermediador"));
            int t = 0;
            for (const char *tipo : {"Importação por conta própria", "Importação por conta e ordem", "Importação por encomenda"}) {
                rgTipoIntermediador->Items->Add(QString::fromUtf8(tipo));
                rgTipoIntermediador->Values->Add(QString::number(++t));
            }
            rgTipoIntermediador->SetDataSource(ds);
            rgTipoIntermediador->SetDataField(QStringLiteral("IMPORT_TIPO_INTERMEDIADOR"));
            lbValorAdicionalRenovacao = rotulo(TS_Intermediador, "Valor Adicional Renovação M. Mercante");
            DBEValorAdicionalRenovacao = edit(TS_Intermediador, "DBEValorAdicionalRenovacao", "IMPORT_VALOR_ADICIONAL_RENOV");
            lbIntermediador = rotulo(TS_Intermediador, "Intermediador");
            DBIntermediador = new TEdit(TS_Intermediador, QStringLiteral("DBIntermediador"));
            b_Intermediador = botao(TS_Intermediador, "b_Intermediador");
            DBIntermediador->SetLookupButton(b_Intermediador);
            DBTxtIntermediador = new TLabel(TS_Intermediador, QStringLiteral("DBTxtIntermediador"));
            gi->addWidget(rgViaTransporteIntermediador, 0, 0, 3, 1);
            gi->addWidget(lbValorAdicionalRenovacao, 0, 1);
            gi->addWidget(DBEValorAdicionalRenovacao, 0, 2);
            gi->addWidget(rgTipoIntermediador, 1, 1, 1, 3);
            gi->addWidget(lbIntermediador, 2, 1);
            gi->addWidget(DBIntermediador, 2, 2);
            gi->addWidget(b_Intermediador, 2, 3);
            gi->addWidget(DBTxtIntermediador, 2, 4);
            rgTipoIntermediador->OnClick = [this](TObject *) {
                if (isVisible())
                    rgTipoIntermediadorClick();
            };
            rgViaTransporteIntermediador->OnClick = [this](TObject *) {
                if (isVisible())
                    rgViaTransporteIntermediadorClick();
            };
            DBIntermediador->OnExit = [this](TObject *s) { DBIntermediadorExit(s); };
            b_Intermediador->OnClick = [this](TObject *) {
                DBIntermediador->SetFocus();
                if (!F_PesquisaGlobal2)
                    F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
                const QVariant id = F_PesquisaGlobal2->Open(
                    QStringLiteral("SELECT /*PRG #1757*/ id_entidade AS \"Código\", nome AS \"Nome\" FROM erp_ven.entidade "
                                   "ORDER BY nome"),
                    1, 2, 1, pgWordSearch);
                if (!id.isNull()) {
                    DBIntermediador->SetText(id.toString());
                    DBIntermediadorExit(DBIntermediador);
                }
            };
        }
        v->addWidget(PageControl2);
        auto *d = new QGridLayout(TS_Declaracao);
        cxDBRadioGroup2 = new TDBRadioGroup(TS_Declaracao, QStringLiteral("cxDBRadioGroup2"), QStringLiteral("Tipo DI"));
        cxDBRadioGroup2->Items->Add(QStringLiteral("Declaração de Importação"));
        cxDBRadioGroup2->Items->Add(QStringLiteral("Declaração Simplificada de Importação"));
        cxDBRadioGroup2->Values->Add(QStringLiteral("0"));
        cxDBRadioGroup2->Values->Add(QStringLiteral("1"));
        cxDBRadioGroup2->SetDataSource(ds);
        cxDBRadioGroup2->SetDataField(QStringLiteral("TIPO_DI"));
        DBEdit62 = edit(TS_Declaracao, "DBEdit62", "NUMERO_DI", 110);
        DBEdit63 = edit(TS_Declaracao, "DBEdit63", "NUMERO_ACDRAW", 110);
        cxDBDateEdit1 = new TDBDateEdit(TS_Declaracao, QStringLiteral("cxDBDateEdit1"));
        cxDBDateEdit1->SetDataSource(ds);
        cxDBDateEdit1->SetDataField(QStringLiteral("DATA_REGISTRO_DI"));
        DBEdit66 = edit(TS_Declaracao, "DBEdit66", "UF_DESEMBARACO", 40);
        DBEdit66->SetCharCase(ecUpperCase);
        B_UF_Desembaracao = botao(TS_Declaracao, "B_UF_Desembaracao");
        DBEdit66->SetLookupButton(B_UF_Desembaracao);
        lbUfDesembaraco = new TLabel(TS_Declaracao, QStringLiteral("lbUfDesembaraco"));
        DBEdit67 = edit(TS_Declaracao, "DBEdit67", "LOCAL_DESEMBARACO", 160);
        cxDBDateEdit2 = new TDBDateEdit(TS_Declaracao, QStringLiteral("cxDBDateEdit2"));
        cxDBDateEdit2->SetDataSource(ds);
        cxDBDateEdit2->SetDataField(QStringLiteral("DATA_DESEMBARACO"));
        DBEdtExportador = new TEdit(TS_Declaracao, QStringLiteral("DBEdtExportador"));
        B_exportador = botao(TS_Declaracao, "B_exportador");
        DBEdtExportador->SetLookupButton(B_exportador);
        DBTxtEsportador = new TLabel(TS_Declaracao, QStringLiteral("DBTxtEsportador"));
        d->addWidget(cxDBRadioGroup2, 0, 0, 2, 2);
        const std::tuple<const char *, QWidget *, QWidget *, QWidget *> linhas[] = {
            {"Número DI", DBEdit62, nullptr, nullptr}, {"Ato Concessório Drawback", DBEdit63, nullptr, nullptr},
            {"Data Registro DI", cxDBDateEdit1, nullptr, nullptr}, {"UF Desembaraço", DBEdit66, B_UF_Desembaracao, lbUfDesembaraco},
            {"Local Desembaraço", DBEdit67, nullptr, nullptr}, {"Data Desembaraço", cxDBDateEdit2, nullptr, nullptr},
            {"Exportador", DBEdtExportador, B_exportador, DBTxtEsportador}};
        int r = 2;
        for (const auto &[titulo, a, b, c] : linhas) {
            d->addWidget(rotulo(TS_Declaracao, titulo), r, 0);
            d->addWidget(a, r, 1);
            if (b)
                d->addWidget(b, r, 2);
            if (c)
                d->addWidget(c, r, 3);
            ++r;
        }
        auto *vv = new QGridLayout(TS_Valores);
        DBEdit26 = edit(TS_Valores, "DBEdit26", "BASE_CALCULO_IMPORTACAO");
        DBEdit36 = edit(TS_Valores, "DBEdit36", "DESPESAS_ADUANEIRAS");
        DBEdit61 = edit(TS_Valores, "DBEdit61", "VALOR_IMPOSTO_IMPORTACAO");
        DBEdit64 = edit(TS_Valores, "DBEdit64", "IOF");
        int k = 0;
        for (auto [titulo, e] : {std::pair{"Base Cálculo Imposto", DBEdit26}, std::pair{"Despesas Aduaneiras", DBEdit36},
                                 std::pair{"Valor Imposto Importação", DBEdit61}, std::pair{"Valor IOF", DBEdit64}}) {
            vv->addWidget(rotulo(TS_Valores, titulo), 0, k);
            vv->addWidget(e, 1, k++);
        }
        auto *a = new QVBoxLayout(TS_Adicao);
        auto *ab = new QHBoxLayout;
        BotaoNaBarra(SpeedButton12, TS_Adicao, ab, "SpeedButton12", "Adiciona");
        BotaoNaBarra(SpeedButton13, TS_Adicao, ab, "SpeedButton13", "Modifica");
        BotaoNaBarra(SpeedButton14, TS_Adicao, ab, "SpeedButton14", "Exclui   ");
        ab->addStretch();
        a->addLayout(ab);
        Q_Adicao.SetName(QStringLiteral("Q_Adicao"));
        Q_Adicao.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ a.id_item_entrada_adicao, a.sequencial_item_entrada, a.numero_adicao, a.codigo_fabricante, "
            "a.desconto, f.razao_social AS razao_social_fabricante, f.codigo_fornecedor FROM erp_mat.item_entrada_adicao a "
            "LEFT JOIN erp_mat.fornecedor f ON f.id_entidade = a.codigo_fabricante "
            "WHERE a.sequencial_item_entrada = :sequencial_item_entrada ORDER BY a.id_item_entrada_adicao"));
        Q_Adicao.SetCachedUpdates(true);
        Upd_Adiciao.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO erp_mat.item_entrada_adicao (id_item_entrada_adicao, sequencial_item_entrada, numero_adicao, "
            "codigo_fabricante, desconto) VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA, :NUMERO_ADICAO, "
            ":CODIGO_FABRICANTE, :DESCONTO)"));
        Upd_Adiciao.ModifySQL.SetText(QStringLiteral(
            "UPDATE erp_mat.item_entrada_adicao SET id_item_entrada_adicao = :ID_ITEM_ENTRADA_ADICAO, sequencial_item_entrada = "
            ":SEQUENCIAL_ITEM_ENTRADA, numero_adicao = :NUMERO_ADICAO, codigo_fabricante = :CODIGO_FABRICANTE, desconto = "
            ":DESCONTO WHERE id_item_entrada_adicao = :OLD_ID_ITEM_ENTRADA_ADICAO"));
        Upd_Adiciao.DeleteSQL.SetText(
            QStringLiteral("DELETE FROM erp_mat.item_entrada_adicao WHERE id_item_entrada_adicao = :OLD_ID_ITEM_ENTRADA_ADICAO"));
        Q_Adicao.SetUpdateObject(&Upd_Adiciao);
        DS_Adicao.SetDataSet(&Q_Adicao);
        Q_Adicao.AfterOpen = [this](TDataSet *) {
            Q_Adicao.FieldByName(QStringLiteral("DESCONTO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
        };
        Q_Adicao.OnNewRecord = [this](TDataSet *) {
            Q_Adicao.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"))
                ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_item_entrada_adicao")));
            Q_Adicao.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        };
        Q_Adicao.BeforePost = [this](TDataSet *) {
            auto recusa = [&](const QString &texto) {
                MessageDlg(texto, mtWarning, {mbOK});
                if (F_Adicao && F_Adicao->isVisible())
                    F_Adicao->activateWindow();
                Abort();
            };
            if (Q_Adicao.FieldByName(QStringLiteral("NUMERO_ADICAO"))->AsString().isEmpty())
                recusa(QStringLiteral("O campo número adição deve ser informado!"));
            if (Q_Adicao.FieldByName(QStringLiteral("CODIGO_FABRICANTE"))->IsNull())
                recusa(QStringLiteral("Código do Fabricante inválido ou não informado!"));
        };
        cxGrid2 = new TDBGrid(TS_Adicao, QStringLiteral("cxGrid2"));
        cxGrid2->SetDataSource(&DS_Adicao);
        cxGrid2->SetReadOnly(true);
        cxGrid2->AddColumn(QStringLiteral("NUMERO_ADICAO"), QStringLiteral("Número Adição"));
        cxGrid2->AddColumn(QStringLiteral("CODIGO_FABRICANTE"), QStringLiteral("Código Fabricante"));
        cxGrid2->AddColumn(QStringLiteral("DESCONTO"), QStringLiteral("Desconto"));
        a->addWidget(cxGrid2, 1);
        F_Adicao = CreateForm<TF_NotaEntradaDetalheItemAdicao_Novo>(nullptr, &DS_Adicao);
        F_NotaEntradaDetalheItemAdicao_Novo = F_Adicao;
        DBEdit66->OnExit = [this](TObject *s) { DBEdit66Exit(s); };
        DBEdtExportador->OnExit = [this](TObject *s) { DBEdtExportadorExit(s); };
        B_UF_Desembaracao->OnClick = [this](TObject *) {
            DBEdit66->SetFocus();
            if (!F_PesquisaGlobal2)
                F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
            const QVariant uf = F_PesquisaGlobal2->Open(
                QStringLiteral("SELECT /*PRG #1757*/ uf AS \"UF\", nome AS \"Descrição\" FROM erp_mat.estado WHERE uf <> 'EX' "
                               "ORDER BY uf"),
                1, 2, 1, pgWordSearch);
            if (!uf.isNull() && EmEdicao()) {
                F("UF_DESEMBARACO")->SetAsVariant(uf);
                DBEdit66Exit(DBEdit66);
            }
        };
        B_exportador->OnClick = [this](TObject *) {
            DBEdtExportador->SetFocus();
            if (!F_PesquisaGlobal2)
                F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
            const QVariant codigo = F_PesquisaGlobal2->Open(
                QStringLiteral("SELECT /*PRG #1757*/ codigo_fornecedor AS \"Código\", razao_social AS \"Razão Social\", cgc AS "
                               "\"CGC\", nome_fantasia AS \"Fantasia\" FROM erp_mat.fornecedor WHERE situacao = 'A' ORDER BY "
                               "razao_social"),
                1, 2, 1, pgWordSearch);
            if (!codigo.isNull()) {
                DBEdtExportador->SetText(codigo.toString());
                DBEdtExportadorExit(DBEdtExportador);
            }
        };
        SpeedButton12->OnClick = [this](TObject *s) { SpeedButton12Click(s); };
        SpeedButton13->OnClick = [this](TObject *s) { SpeedButton13Click(s); };
        SpeedButton14->OnClick = [this](TObject *s) { SpeedButton14Click(s); };
        cxGrid2->OnDblClick = [this](TObject *s) { SpeedButton13Click(s); };
    }
    CriaPaginaPatrimonio();
    CriaPaginaDistribuicao();
    PageControl1->OnChange = [this](TObject *s) {
        if (m_ajustandoPaginas == 0 && isVisible())
            PageControl1Change(s);
    };
    ClientLayout()->addWidget(PageControl1, 1);

    Q_Categoria.SetName(QStringLiteral("Q_Categoria"));
    Q_Categoria.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ coalesce(controle_patrimonial, 0) AS controle_patrimonial, operacao_controle_patrimonial, "
        "coalesce(solicitar_boletim_ocorrencia, 0) AS solicitar_boletim_ocorrencia, coalesce(nota_complemento, 0) AS "
        "nota_complemento, coalesce(importacao, 0) AS importacao, coalesce(nota_transferencia_icms, 0) AS "
        "nota_transferencia_icms, coalesce(possui_regime_especial, 0) AS possui_regime_especial, "
        "coalesce(objeto_custo_item_nota_entrada, 0) AS objeto_custo_item_nota_entrada, coalesce(utiliza_quantidade_caixa, 0) "
        "AS utiliza_quantidade_caixa FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :categoria"));

    DBEdit1->OnExit = [this](TObject *s) { DBEdit1Exit(s); };
    b_fornecedor->OnClick = [this](TObject *s) { b_fornecedorClick(s); };
    Edit1->OnExit = [this](TObject *s) { Edit1Exit(s); };
    DBEdit11->OnExit = [this](TObject *s) { DBEdit11Exit(s); };
    b_almoxarifado->OnClick = [this](TObject *s) { b_almoxarifadoClick(s); };
    for (TDBEdit *e : {DBEdit2, DBEditQuantidadeUnd, DBEdit3, DBEdit12, DBEdit17, DBEdit14, DBEdit15, DBEditFrete, DBEditBaseIcms,
                       DBEdit4, DBEditReducao, DBEdit5, DBEditAliquotaPis, DBEditAliquotaCofins, DBEditBaseIss, DBEditAliquotaIss,
                       DBEditValorIcms, DBEditValorIpiNfe, DBEditValorPis, DBEditValorCofins, DBEditValorIss}) {
        e->OnEnter = [this](TObject *) { ReleMarcadores(); };
        e->OnExit = [this](TObject *s) { ValorExit(s); };
    }
    DBEditCfop->OnEnter = [this](TObject *) { Cfop_Old = F("CODIGO_NATUREZA_OPERACAO")->AsString(); };
    DBEditCfop->OnExit = [this](TObject *s) { DBEditCfopExit(s); };
    for (TDBEdit *e : {DBEditSituacao, DBEditSituacaoIPI, DBEditSituacaoPIS}) {
        e->OnEnter = [this](TObject *) { ReleMarcadores(); };
        e->OnExit = [this](TObject *s) { SituacaoExit(s); };
    }
    // Check boxes click also when their field is loaded: only the user's click on a row being
    // edited counts.
    // The social-security retention.
    cbPossuiRetencao->OnClick = [this](TObject *) {
        if (isVisible())
            chkPossuiContribuicaoClick();
    };
    DBEditTipoImposto->OnExit = [this](TObject *) { edtTipoImpostoExit(); };
    lblPrevProcessoPrincipal->OnClick = [this](TObject *) { AbreProcessosRetencao(0, "PREV_VALOR_PROCESSO_PRINCIPAL"); };
    lblPrevProcessoAdicional->OnClick = [this](TObject *) { AbreProcessosRetencao(1, "PREV_VALOR_PROCESSO_ADICIONAL"); };
    DBEditTipoServico->OnExit = [this](TObject *) { edtTipoServicoExit(); };
    btnTipoImposto->OnClick = [this](TObject *) {
        DBEditTipoImposto->SetFocus();
        if (!F_PesquisaGlobal2)
            F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
        const QVariant codigo = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT /*PRG #1757*/ t.tipo_imposto AS \"Código\", t.descricao AS \"Nome\" FROM erp_fis.tipo_imposto t "
                           "WHERE t.entrada = 1 AND t.reinf_retencao_previdenciaria = 1 AND (coalesce(t.permitir_todas_categorias, 1) "
                           "= 1 OR EXISTS (SELECT 1 FROM erp_fis.tipo_imposto_categoria_entrada c WHERE c.tipo_imposto = t.tipo_imposto "
                           "AND c.sequencial_categoria_entrada = :CATEGORIA)) ORDER BY 1"),
            1, 2, 1, pgWordSearch, {{QStringLiteral("CATEGORIA"), H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger()}});
        if (!codigo.isNull() && EmEdicao()) {
            F("CODIGO_TIPO_IMPOSTO")->SetAsVariant(codigo);
            edtTipoImpostoExit();
        }
    };
    btnTipoServico->OnClick = [this](TObject *) {
        DBEditTipoServico->SetFocus();
        if (!F_PesquisaGlobal2)
            F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
        const QVariant codigo = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT /*PRG #1757*/ codigo AS \"Código\", descricao AS \"Descrição\" FROM "
                           "erp_fis.v_reinf_classificacao_servicos ORDER BY 1"),
            1, 2, 1, pgWordSearch);
        if (!codigo.isNull() && EmEdicao()) {
            F("CODIGO_TIPO_SERVICO")->SetAsVariant(codigo);
            edtTipoServicoExit();
        }
    };
    for (TDBEdit *e : {edtPrevBaseCalculo, edtPrincipalSub, edt15Anos, edt20anos, edt25Anos, edtPrincipalAliq, edtAliq15Anos,
                       edtAliq20Anos, edtAliq25Anos})
        e->OnExit = [this](TObject *) { CalculaRetencaoPrevidencia(); };
    for (TDBEdit *e : {edtPrincipalRetApurada, edtAdicionalApurada})
        e->OnExit = [this](TObject *) {
            if (EmEdicao())
                TotalizaRetencaoPrevidencia();
        };
    for (auto [c, e] : {std::pair{chkLiberaRetencaoPrincipal, edtPrincipalRetApurada},
                        std::pair{chkLiberaRetencaoAdicional, edtAdicionalApurada}})
        c->OnClick = [this, c = c, e = e](TObject *) {
            if (!isVisible() || !EmEdicao())
                return;
            const bool liberado = c->Field() && c->Field()->AsInteger() == 1;
            nota_entrada::AplicaValorLiberado(*e, liberado);
            if (!liberado)
                CalculaRetencaoPrevidencia();
        };
    // The rate difference follows the two rates; its base follows the ICMS base unless typed.
    DBEditAliquotaInterna->OnEnter = [this](TObject *) { aliq_icms_interno_old = V("ALIQUOTA_ICMS_INTERNO"); };
    DBEditAliquotaInterna->OnExit = [this](TObject *) {
        aliq_icms_interno_new = V("ALIQUOTA_ICMS_INTERNO");
        if (aliq_icms_interno_new != aliq_icms_interno_old) {
            AtualizaAliquotaDiferencial();
            RecalculaDiferencialItem();
        }
    };
    DBEditAliquotaOrigem->OnEnter = [this](TObject *) { aliq_estado_origem_old = V("ALIQUOTA_ESTADO_ORIGEM"); };
    DBEditAliquotaOrigem->OnExit = [this](TObject *) {
        aliq_estado_origem_new = V("ALIQUOTA_ESTADO_ORIGEM");
        if (aliq_estado_origem_new != aliq_estado_origem_old) {
            AtualizaAliquotaDiferencial();
            RecalculaDiferencialItem();
        }
    };
    // The IVA page: the tax category is kept as the ICMS situation; a base or a value typed by hand
    // marks the taxation as changed by hand.
    auto verificaIva = [this](bool base, bool valor) {
        verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, base, valor, false, false, false, false, false,
                          false, false, false);
    };
    DBEditRubro->OnEnter = [this](TObject *) { sit_trib_Old = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(); };
    DBEditRubro->OnExit = [this, verificaIva](TObject *) {
        if (!EmEdicao())
            return;
        if (F("CODIGO_SITUACAO_TRIBUTARIA")->AsString().isEmpty()) {
            lbRubro->SetCaption(QString());
            return;
        }
        lbRubro->SetCaption(RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria"), QStringLiteral("descricao"),
                                         QStringLiteral("codigo_situacao_tributaria"),
                                         F("CODIGO_SITUACAO_TRIBUTARIA")->AsString())
                                .toString());
        sit_trib_New = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
        AjustaObservacaoLivros(sit_trib_Old, sit_trib_New, !edtIvaAliquota->isEnabled());
        const bool recalcula = sit_trib_New != sit_trib_Old || (tsIVA->isVisible() && DBEditInciso->isEnabled());
        verificaIva(recalcula, recalcula);
        Valor_Unitario();
    };
    edtIvaBase->OnEnter = [this](TObject *) { base_Old = V("BASE_CALCULO_ICMS"); };
    edtIvaBase->OnExit = [this, verificaIva](TObject *) {
        if (!EmEdicao())
            return;
        base_New = V("BASE_CALCULO_ICMS");
        if (base_New != base_Old) {
            verificaIva(false, true);
            F("TRIBUTACAO_ALTERADA_MANUAL")->SetAsInteger(1);
        } else {
            verificaIva(false, false);
        }
    };
    edtIvaAliquota->OnEnter = [this](TObject *) { aliq_Old = V("ICMS"); };
    edtIvaAliquota->OnExit = [this, verificaIva](TObject *) {
        if (!EmEdicao())
            return;
        Valor_Unitario();
        aliq_New = V("ICMS");
        verificaIva(aliq_New != aliq_Old, aliq_New != aliq_Old);
    };
    edtIvaValor->OnEnter = [this](TObject *) { valor_icms_old = V("VALOR_ICMS_NFE"); };
    edtIvaValor->OnExit = [this](TObject *) {
        valor_icms_new = V("VALOR_ICMS_NFE");
        if (EmEdicao() && valor_icms_new != valor_icms_old)
            F("TRIBUTACAO_ALTERADA_MANUAL")->SetAsInteger(1);
    };
    DBEditDifAliquota->OnExit = [this](TObject *) {
        Valor_Unitario();
        MarcaCreditoDiferencialAuto();
    };
    DBEditBaseDif->OnExit = [this](TObject *) {
        AtualizaAliquotaDiferencial();
        RecalculaDiferencialItem();
    };
    CKLIBERABASEDIF->OnClick = [this](TObject *) {
        if (!isVisible() || !EmEdicao())
            return;
        if (F("LIBERA_BASE_DIF_ALIQUOTA")->AsInteger() != 1 && DBEditBaseDif->isEnabled())
            CalculaDiferencialItem();
        nota_entrada::AplicaValorLiberado(*DBEditBaseDif, F("LIBERA_BASE_DIF_ALIQUOTA")->AsInteger() == 1);
    };
    btnCalculoDifal->OnClick = [this](TObject *) { CalculaDifalPartilha(); };
    // The CFOP and ICMS situation lookups: the chosen code goes to the field and its exit runs.
    auto pesquisa = [this](TDBEdit *campo, const QString &sql, const std::function<void()> &saida, int coluna = 1) {
        if (!EmEdicao())
            return;
        campo->SetFocus();
        if (!F_PesquisaGlobal2)
            F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
        const QVariant codigo = F_PesquisaGlobal2->Open(sql, coluna, coluna == 1 ? 2 : 1, 1, pgWordSearch);
        if (codigo.isNull())
            return;
        if (campo->OnEnter)
            campo->OnEnter(campo);
        campo->Field()->SetAsString(codigo.toString());
        saida();
    };
    B_Rubro->OnClick = [this, pesquisa](TObject *) {
        pesquisa(DBEditRubro,
                 QStringLiteral("SELECT /*PRG #1757*/ descricao AS \"Descrição\", codigo_situacao_tributaria AS \"Código\" "
                                "FROM erp_fis.situacao_tributaria ORDER BY 1"),
                 [this] { DBEditRubro->OnExit(DBEditRubro); }, 2);
    };
    b_cfop->OnClick = [this, pesquisa](TObject *) {
        pesquisa(DBEditCfop,
                 QStringLiteral("SELECT DISTINCT /*PRG #1757*/ codigo_natureza_operacao AS \"Código\", descricao AS \"Descrição\" "
                                "FROM erp_mat.natureza_operacao WHERE operacao = 'E'") +
                     (H("EH_FRETE")->AsInteger() == 1 ? QString()
                      : H("UF_EMPRESA")->AsString() == H("UF_CLIENTE_FORNECEDOR")->AsString()
                          ? QStringLiteral(" AND tipo_natureza = 'DE'")
                      : H("UF_CLIENTE_FORNECEDOR")->AsString() == QLatin1String("EX") ? QStringLiteral(" AND tipo_natureza = 'EI'")
                                                                                       : QStringLiteral(" AND tipo_natureza = 'FE'")) +
                     QStringLiteral(" ORDER BY 1"),
                 [this] { DBEditCfopExit(DBEditCfop); });
    };
    b_situacao->OnClick = [this, pesquisa](TObject *) {
        pesquisa(DBEditSituacao,
                 QStringLiteral("SELECT /*PRG #1757*/ codigo_situacao_tributaria AS \"Código\", descricao AS \"Descrição\" "
                                "FROM erp_fis.situacao_tributaria ORDER BY 1"),
                 [this] { SituacaoExit(DBEditSituacao); });
    };
    cbAplicacaoDireta->OnClick = [this](TObject *) {
        if (isVisible() && EmEdicao())
            cbTipoAplicacaoClick();
    };
    CriaCamposTributos();
    FirstTabField = DBEdit1;
}

TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo()
{
    if (F_Adicao)
        F_Adicao->Free();
    delete Patrimonio;
    if (Distribuicao && Distribuicao->Dialogo)
        Distribuicao->Dialogo->Free();
    delete Distribuicao;
}

TField *TF_Nota_Entrada_Detalhe_Item_Novo::F(const char *campo) const
{
    return NotaDetalhe->Q_Item_Entrada.FieldByName(QString::fromLatin1(campo));
}

TField *TF_Nota_Entrada_Detalhe_Item_Novo::H(const char *campo) const
{
    return NotaDetalhe->H(campo);
}

double TF_Nota_Entrada_Detalhe_Item_Novo::V(const char *campo) const
{
    TField *f = NotaDetalhe->Q_Item_Entrada.FindField(QString::fromLatin1(campo));
    return f ? f->AsFloat() : 0;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::EmEdicao() const
{
    const TDataSetState s = NotaDetalhe->Q_Item_Entrada.State();
    return s == dsEdit || s == dsInsert;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::NotaAberta() const
{
    const QString s = H("SITUACAO")->AsString();
    return !(s.startsWith(QLatin1Char('C')) || s.startsWith(QLatin1Char('F')) || s.startsWith(QLatin1Char('O')) ||
             s.startsWith(QLatin1Char('R')));
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::Paraguai() const
{
    TQuery &c = NotaDetalhe->Lista->Q_ConfigErp;
    return c.Active() && !c.IsEmpty() && c.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ReleMarcadores()
{
    quantidade_Old = V("QUANTIDADE_CONVERSAO");
    valor_unitario_Old = V("VALOR_UNITARIO_ITEM");
    desconto_Old = V("PERCENTUAL_DESCONTO_ITEM");
    valorDescontoOld = V("VALOR_DESCONTO_ITEM");
    valor_total_Old = V("VALOR_MERCADORIA");
    valor_ipi_Old = V("VALOR_IPI");
    base_Old = V("BASE_CALCULO_ICMS");
    aliq_Old = V("ICMS");
    aliq_red_Old = V("REDUCAO_ICMS");
    aliq_IPI_Old = V("IPI");
    aliq_pis_old = V("ALIQUOTA_PERCENTUAL_PIS");
    aliq_cofins_old = V("ALIQUOTA_PERCENTUAL_COFINS");
    aliq_iss_old = V("ALIQUOTA_ISS");
    sit_trib_Old = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    sitTribIPIOld = F("SITUACAO_TRIBUTARIA_IPI")->AsString();
    sit_trib_pis_cofins_old = F("SITUACAO_TRIBUTARIA_PIS")->AsString();
}

// The descriptions beside the three situation codes, as the tax tables name them (PIS/COFINS among
// the entry situations); an unknown or empty code shows none. The full text also as the hint: the
// label is narrower than the longest descriptions.
void TF_Nota_Entrada_Detalhe_Item_Novo::MostraDescricoesSituacao()
{
    auto mostra = [](TLabel *rotulo, const QString &descricao) {
        rotulo->SetCaption(descricao);
        rotulo->setToolTip(descricao);
    };
    auto descricao = [this](const char *campo, const char *tabela, const char *chave, bool entrada) {
        const QString codigo = F(campo)->AsString().trimmed();
        if (codigo.isEmpty())
            return QString();
        return RetornaCampo(QString::fromLatin1(tabela), QStringLiteral("descricao"), QString::fromLatin1(chave), codigo,
                            entrada ? QStringLiteral("operacao = :OPERACAO") : QString(),
                            entrada ? QVariantMap{{QStringLiteral("OPERACAO"), QStringLiteral("E")}} : QVariantMap())
            .toString();
    };
    mostra(DBText6, descricao("CODIGO_SITUACAO_TRIBUTARIA", "erp_fis.situacao_tributaria", "codigo_situacao_tributaria", false));
    mostra(DBText13, descricao("SITUACAO_TRIBUTARIA_IPI", "erp_fis.situacao_tributaria_ipi", "codigo_situacao_ipi", false));
    mostra(DBText16,
           descricao("SITUACAO_TRIBUTARIA_PIS", "erp_fis.situacao_tributaria_pis_cofins", "codigo_situacao_pis_cofins", true));
}
