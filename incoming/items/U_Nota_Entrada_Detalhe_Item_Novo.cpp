#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "CalculoImpostosEntrada.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "CustoItemEntrada.h"
#include "LiberacaoValoresItem.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_ERP_Impostos.h"
#include "U_ERP_Sessao.h"
#include "U_MsgRegraNaoLocalizada.h"
#include "DistribuicaoCustoEditor.h"
#include "DistribuicaoItemEntrada.h"
#include "PatrimonioItemEntrada.h"
#include "U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "U_NotaEntradaRotinas.h"
#include "U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"
#include "U_RegraImpostoEntrada.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

QPointer<TF_Nota_Entrada_Detalhe_Item_Novo> F_Nota_Entrada_Detalhe_Item_Novo;

namespace {

struct TAjustandoPaginas {
    int &contador;
    explicit TAjustandoPaginas(int &c) : contador(c) { ++contador; }
    ~TAjustandoPaginas() { --contador; }
};

using item_entrada::Valor;  // the first column of the first row, Null when none

// The situation of a code as the check reads it; a code without a row reads as type 0, flags 0.
struct TSituacaoLida {
    int tipo = 0, substituicao = 0, reducao = 0, diferimento = 0, incideCusto = 0;
};

TSituacaoLida LeIcms(const QString &cst)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ coalesce(codigo_tipo_tributacao, 0), coalesce(substituicao_tributaria, 0), "
                                 "coalesce(codigo_tipo_reducao, 0), coalesce(diferimento, 0) FROM erp_fis.situacao_tributaria "
                                 "WHERE codigo_situacao_tributaria = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(cst);
    q.Open();
    TSituacaoLida s;
    if (!q.IsEmpty()) {
        s.tipo = q.Fields[0]->AsInteger();
        s.substituicao = q.Fields[1]->AsInteger();
        s.reducao = q.Fields[2]->AsInteger();
        s.diferimento = q.Fields[3]->AsInteger();
    }
    return s;
}

int LeTipo(const QString &sql, const QString &cst)
{
    const QVariant v = Valor(sql, {{QStringLiteral("C"), cst}});
    return v.isNull() ? 0 : v.toInt();
}

}  // namespace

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
            poe(g, 0, 2, "Situação Tributária", DBEditSituacao);
            g->addWidget(b_situacao, 0, 6);
            poe(g, 1, 0, "Base Cálculo", DBEditBaseIcms);
            poe(g, 1, 2, "Alíquota", DBEdit4);
            poe(g, 1, 4, "Redução", DBEditReducao);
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
            poe(g, 0, 0, "Situação Tributária", DBEditSituacaoIPI);
            poe(g, 0, 1, "Base Cálculo", DBEditBaseIpi);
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

// ---- Opening -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(TObject *Sender)
{
    TAjustandoPaginas ajustando(m_ajustandoPaginas);
    TF_DetailGrid2::FormShow(Sender);
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    Q_FormatoICMSSTRetido.Close();
    Q_FormatoICMSSTRetido.Open();
    executaVerificaSituacao = false;
    vCalculaQtdeEstoque = true;
    V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = 0;
    V_CodigoSituacaoTributaria.clear();
    const QString situacao = H("SITUACAO")->AsString();
    const bool fechada = situacao == QLatin1String("F") || situacao == QLatin1String("O");
    // Editing by the invoice's state: an imported invoice keeps what its document said.
    if (!QStringList({"C", "F", "O", "R"}).contains(situacao)) {
        if (H("IMPORTADA")->AsInteger() == 1) {
            HabilitaEdicao(pnlCodigo, false);
            HabilitaEdicao(pnlValores, false);
            for (QWidget *w : std::initializer_list<QWidget *>{DBLookupComboBox1, DBEditQuantidadeCaixa, DBEdit15})
                HabilitaEdicao(w, true);
        } else {
            for (QWidget *w : std::initializer_list<QWidget *>{pnlCodigo, pnlValores, gbTributacao, PageControl1})
                HabilitaEdicao(w, true);
        }
    }
    // The company's country: IVA instead of the Brazilian taxes.
    const bool iva = Paraguai();
    for (TDBCheckBox *c : {cbIcms, cbIpi, cbPis, cbCofins, CBICMSST, cbDif})
        c->SetVisible(!iva);
    for (TTabSheet *t : {tsICMS, tsICMSST, tsIPI, tsPISCOFINS, tsISS})
        t->SetTabVisible(!iva);
    if (iva)
        tbDifal->SetTabVisible(false);
    tsIVA->SetTabVisible(iva);
    // Both halves of every marker take the field's value.
    ReleMarcadores();
    quantidade_new = quantidade_Old;
    valor_unitario_new = valor_unitario_Old;
    desconto_New = desconto_Old;
    valorDescontoNew = valorDescontoOld;
    valor_total_New = valor_total_Old;
    valor_ipi_New = valor_ipi_Old;
    base_New = base_Old;
    aliq_New = aliq_Old;
    aliq_red_New = aliq_red_Old;
    aliq_IPI_New = aliq_IPI_Old;
    aliq_pis_new = aliq_pis_old;
    aliq_cofins_new = aliq_cofins_old;
    aliq_iss_new = aliq_iss_old;
    sit_trib_New = sit_trib_Old;
    sitTribIPINew = sitTribIPIOld;
    sit_trib_pis_cofins_new = sit_trib_pis_cofins_old;
    Custo_medio_unit_old = Custo_medio_unit_new = V("VALOR_UNITARIO");
    V_CodigoTipoTributacao = F("CODIGO_SITUACAO_TRIBUTARIA")->IsNull() ? -1 : F("CODIGO_TIPO_TRIBUTACAO")->AsInteger();
    executaVerificaSituacao = true;
    Q_Categoria.Close();
    Q_Categoria.ParamByName(QStringLiteral("categoria"))->SetAsInteger(H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    Q_Categoria.Open();
    auto cat = [&](const char *c) { return Q_Categoria.IsEmpty() ? 0 : Q_Categoria.FieldByName(QString::fromLatin1(c))->AsInteger(); };
    controle_patrimonial = cat("CONTROLE_PATRIMONIAL");
    vOperacaoControlePatrimonial =
        Q_Categoria.IsEmpty() ? QString() : Q_Categoria.FieldByName(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"))->AsString();
    HabilitaCamposDesoneracao(cat("POSSUI_REGIME_ESPECIAL"));
    aliq_Desoneracao_Old = aliq_Desoneracao_New = V("ALIQUOTA_DESONERACAO");
    if (item.State() == dsEdit)
        verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false, false, false, false,
                          false, false, false);
    Cfop_Old = CFOP_new = F("CODIGO_NATUREZA_OPERACAO")->AsString();
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    const bool novoItem = item.State() == dsInsert;
    cbAplicacaoDireta->SetEnabled(item.State() != dsEdit || cbAplicacaoDireta->Enabled());
    DBEdit1->SetEnabled(true);
    // The warehouse of a stored item stays; a return bulletin decides its own.
    if (NotaDetalhe->solicita_boletim_ocorrencia == 0) {
        DBEdit11->SetEnabled(novoItem);
        b_almoxarifado->SetEnabled(novoItem);
        DBEdit11->SetColor(novoItem ? clWindow : clBtnFace);
    }
    // Value-only items: an invoice that moves no stock and delivers no purchase order.
    const bool comOrdem =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :N LIMIT 1"),
              {{QStringLiteral("N"), H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()}})
            .isValid();
    const bool soValor = NotaDetalhe->Estoque == 0 && !comOrdem;
    for (TDBEdit *e : {DBEditQuantidadeCaixa, DBEdit2, DBEdit3, DBEdit12, DBEdit17}) {
        e->SetEnabled(!soValor);
        e->SetColor(soValor ? clBtnFace : clWindow);
    }
    // A discount is given either for the whole invoice or per item.
    const bool descontoNota = NotaDetalhe->DBEdit_Descontos->isEnabled() && H("DESCONTOS")->AsFloat() != 0;
    for (TDBEdit *e : {DBEdit12, DBEdit17}) {
        const bool livre = !soValor && !descontoNota;
        e->SetEnabled(livre);
        e->SetColor(livre ? clWindow : clBtnFace);
    }
    if (soValor && EmEdicao() && !fechada)
        for (const char *c : {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM",
                              "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
            F(c)->SetAsFloat(0);
    if (EmEdicao() && !fechada && F("UTILIZACAO")->AsString().isEmpty())
        F("UTILIZACAO")->SetAsString(QStringLiteral("C"));
    Q_Unidade.Close();
    Q_Unidade.ParamByName(QStringLiteral("material"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
    Q_Unidade.Open();
    Novo = false;
    // Lower pages.
    TabSheet2->SetTabVisible(cat("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0 || F("APLICACAO_DIRETA")->AsInteger() == 1);
    if (TabSheet2->TabVisible())
        TabSheet2Show();
    TabLoteValidade->SetTabVisible(F("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S") &&
                                   H("TRANSFERENCIA")->AsInteger() == 0 && !QStringList({"C", "R", "O"}).contains(situacao));
    AjustaPaginaPatrimonio();
    ClickAdiciona = false;
    AbreLotes();
    // The import declaration's descriptions and additions; the intermediary's fields by its type.
    {
        TQuery x;
        x.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ nome FROM erp_ven.entidade WHERE id_entidade = :E"));
        x.ParamByName(QStringLiteral("E"))->SetAsLargeInt(F("IMPORT_ID_ENTIDADE_INTER")->AsLargeInt());
        x.Open();
        DBIntermediador->SetText(F("IMPORT_ID_ENTIDADE_INTER")->AsString());
        DBTxtIntermediador->SetCaption(x.IsEmpty() ? QString() : x.Fields[0]->AsString());
        const int tipo = F("IMPORT_TIPO_INTERMEDIADOR")->AsInteger();
        for (QWidget *w : std::initializer_list<QWidget *>{lbIntermediador, DBIntermediador, b_Intermediador, DBTxtIntermediador})
            w->setVisible(tipo == 2 || tipo == 3);
        const bool maritima = F("TPVIA_TRANSPORTE_INTERMEDIARIO")->AsInteger() == 1;
        lbValorAdicionalRenovacao->setVisible(maritima);
        DBEValorAdicionalRenovacao->setVisible(maritima);
    }
    Q_Adicao.Close();
    Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    Q_Adicao.Open();
    lbUfDesembaraco->SetCaption(
        F("UF_DESEMBARACO")->IsNull()
            ? QString()
            : RetornaCampo(QStringLiteral("erp_mat.estado"), QStringLiteral("nome"), QStringLiteral("uf"),
                           F("UF_DESEMBARACO")->AsString(), QStringLiteral("uf <> :EX"), {{QStringLiteral("EX"), QStringLiteral("EX")}})
                  .toString());
    {
        TQuery x;
        x.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ codigo_fornecedor, razao_social FROM erp_mat.fornecedor WHERE id_entidade = :E "
                                     "ORDER BY codigo_fornecedor LIMIT 1"));
        x.ParamByName(QStringLiteral("E"))->SetAsLargeInt(F("ID_ENTIDADE_EXPORTADOR")->AsLargeInt());
        x.Open();
        DBEdtExportador->SetText(x.IsEmpty() ? QString() : x.Fields[0]->AsString());
        DBTxtEsportador->SetCaption(x.IsEmpty() ? QString() : x.Fields[1]->AsString());
    }
    TS_Importacao->SetTabVisible(cat("IMPORTACAO") == 1);
    const bool caixas = cat("UTILIZA_QUANTIDADE_CAIXA") == 1;
    lbQuantidadeCaixa->SetVisible(caixas);
    DBEditQuantidadeCaixa->SetVisible(caixas);
    // The details memo of a stored item is typed only for a service.
    if (item.State() == dsEdit) {
        const bool servico = Valor(QStringLiteral("SELECT /*PRG #1757*/ tipo_material FROM erp_mat.material WHERE codigo_material = :M"),
                                   {{QStringLiteral("M"), F("CODIGO_MATERIAL")->AsLargeInt()}})
                                 .toString() == QLatin1String("S");
        DBMemoDetalhes->SetEnabled(servico);
        DBMemoDetalhes->SetColor(servico ? clWindow : clBtnFace);
    }
    VerificaAplicacaoDireta();
    gbTributacao->SetVisible(H("CODIGO_PAIS")->AsInteger() == 55 || iva);
    PageControl4->SetActivePage(iva ? tsIVA : tsICMS);
    if (TabSheet2->TabVisible())
        PageControl1->SetActivePage(TabSheet2);
    // A closed invoice is only looked at.
    if (fechada) {
        for (QWidget *w : std::initializer_list<QWidget *>{pnlCodigo, pnlValores, gbTributacao, PageControl1})
            HabilitaEdicao(w, false);
    }
    B_Novo->SetEnabled(!fechada);
    B_Grava->SetEnabled(!fechada);
    Novo1->SetEnabled(!fechada);
    Grava1->SetEnabled(!fechada);
    vImpostoEntradaAutomatico = VerificaImpostoEntradaAutomatico();
    HabilitaAbaDifal();
    // The retention: totals, its switch and the two release switches by it.
    pgctrlPrevidRetencoes->SetActivePage(tbPrincipal);
    const bool retencao = F("PREV_POSSUI_CONTRIBUICAO")->AsInteger() == 1;
    if (EmEdicao() && !fechada)
        TotalizaRetencaoPrevidencia();
    HabilitaPrevidencia(retencao && !fechada);
    chkLiberaRetencaoPrincipal->SetEnabled(retencao && !fechada);
    chkLiberaRetencaoAdicional->SetEnabled(retencao && !fechada);
    nota_entrada::AplicaValorLiberado(*edtPrincipalRetApurada, F("LIBERA_RETENCAO_PRINCIPAL")->AsInteger() == 1);
    nota_entrada::AplicaValorLiberado(*edtAdicionalApurada, F("LIBERA_RETENCAO_ADICIONAL")->AsInteger() == 1);
    txtTipoImposto->SetCaption(Valor(QStringLiteral("SELECT /*PRG #1757*/ descricao FROM erp_fis.tipo_imposto WHERE tipo_imposto = :T"),
                                     {{QStringLiteral("T"), F("CODIGO_TIPO_IMPOSTO")->AsInteger()}})
                                   .toString());
    txtTipoServico->SetCaption(F("CODIGO_TIPO_SERVICO")->IsNull()
                                   ? QString()
                                   : RetornaCampo(QStringLiteral("erp_fis.v_reinf_classificacao_servicos"),
                                                  QStringLiteral("descricao"), QStringLiteral("codigo"),
                                                  F("CODIGO_TIPO_SERVICO")->AsString())
                                         .toString());
    // The DIF value is computed, never typed; the rate follows the two rates.
    DBEditValorDif->SetEnabled(false);
    DBEditValorDif->SetColor(clBtnFace);
    nota_entrada::AplicaValorLiberado(*DBEditBaseDif, F("LIBERA_BASE_DIF_ALIQUOTA")->AsInteger() == 1);
    if (!fechada) {
        AtualizaAliquotaDiferencial();
        MarcaCreditoDiferencialAuto();
    }
    AbreCamposTributos();
    AjustaForm();
    if (novoItem && DBEdit1->Enabled())
        DBEdit1->SetFocus();
    else if (DBEdit2->Enabled())
        DBEdit2->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm()
{
    TAjustandoPaginas ajustando(m_ajustandoPaginas);
    const bool inferior = TabSheet2->TabVisible() || TabLoteValidade->TabVisible() || TabSheet1->TabVisible() ||
                          TS_Importacao->TabVisible();
    PageControl1->SetVisible(inferior);
    resize(width(), inferior ? 742 : 515);
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect r = tela->availableGeometry();
    int x = std::max(0, this->x()), y = std::max(0, this->y());
    if (x + width() > r.width())
        x = std::max(0, r.width() - width());
    if (y + height() > r.height() - 30)
        y = std::max(0, r.height() - 30 - height());
    move(x, y);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ tipo_material, coalesce(aplicacao_direta, 0) AS aplicacao_direta "
                                 "FROM erp_mat.material WHERE codigo_material = :M"));
    q.ParamByName(QStringLiteral("M"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
    q.Open();
    if (q.IsEmpty())
        return;
    const QString tipo = q.FieldByName(QStringLiteral("TIPO_MATERIAL"))->AsString();
    if (tipo == QLatin1String("P") && F("APLICACAO_DIRETA")->AsInteger() == 1) {
        MessageDlg(QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e "
                                  "Aplicação Direta somente é permitido para Material e Serviço. Por favor verifique."),
                   mtError, {mbOK});
        if (EmEdicao())
            F("APLICACAO_DIRETA")->SetAsInteger(0);
        Abort();
    }
    if (tipo == QLatin1String("M") && EmEdicao()) {
        const bool ordemAprovada =
            Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :N "
                                 "LIMIT 1"),
                  {{QStringLiteral("N"), H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()}})
                .isValid();
        if (!ordemAprovada) {
            if (q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger() == 1) {
                F("APLICACAO_DIRETA")->SetAsInteger(1);
                cbAplicacaoDireta->SetEnabled(false);
            } else {
                cbAplicacaoDireta->SetEnabled(true);
            }
        }
    }
}

// ---- Material and warehouse --------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(TObject *)
{
    TAjustandoPaginas ajustando(m_ajustandoPaginas);
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    const QString codigo = F("CODIGO_MATERIAL")->AsString();
    if (!codigo.isEmpty() && RegistroAlterado(&item)) {
        // A. The material fills the item.
        if (!Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_mat.material WHERE codigo_material::text = :C"),
                   {{QStringLiteral("C"), codigo}})
                 .isValid()) {
            MessageDlg(QStringLiteral("Código Informado não é um material cadastrado!"), mtError, {mbOK});
            DBEdit1->SetFocus();
            Abort();
        }
        TQuery m;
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
        if (c("SITUACAO")->AsString() == QLatin1String("B"))
            MessageDlg(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"), mtInformation, {mbOK});
        F("NOME_MATERIAL")->SetAsString(c("NOME")->AsString());
        F("UNIDADE_ENTRADA")->SetAsVariant(c("CODIGO_UNIDADE_MEDIDA")->Value());
        F("DESTACA_IPI_BASE_CALCULO_ICMS")->SetAsInteger(c("DESTACA_IPI_BASE_CALCULO_ICMS")->AsInteger());
        F("ID_CLASSIFICACAO_FISCAL")->SetAsVariant(c("ID_CLASSIFICACAO_FISCAL")->Value());
        // The purchase unit when none was chosen.
        if (F("CODIGO_UNIDADE_MEDIDA")->IsNull()) {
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
        Q_Unidade.Close();
        Q_Unidade.ParamByName(QStringLiteral("material"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
        Q_Unidade.Open();
        // The default warehouse of a new item.
        if (item.State() == dsInsert && F("CODIGO_MATERIAL")->AsLargeInt() > 0) {
            const QVariant empresa = H("CODIGO_EMPRESA")->Value();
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
                MessageDlg(QStringLiteral("Este material não possui almoxarifado !"), mtError, {mbOK});
                DBEdit1->SetFocus();
                Abort();
            }
            F("CODIGO_ALMOXARIFADO")->SetAsVariant(almox);
            DBEdit11Exit(DBEdit11);
        }
        // Batches and services.
        if (H("TRANSFERENCIA")->AsInteger() == 0) {
            const QString lote = c("UTILIZA_LOTE_VALIDADE")->AsString();
            F("UTILIZA_LOTE_VALIDADE")->SetAsVariant(lote.isEmpty() ? QVariant() : QVariant(lote));
            TabLoteValidade->SetTabVisible(lote == QLatin1String("S"));
            if (c("TIPO_MATERIAL")->AsString() == QLatin1String("S"))
                F("APLICACAO_DIRETA")->SetAsInteger(1);
            cbAplicacaoDireta->SetEnabled(F("APLICACAO_DIRETA")->AsInteger() != 1);
        }
    }
    // B. The automatic entry-tax rules.
    if (EmEdicao() && !DBEdit1->Text().isEmpty()) {
        vImpostoEntradaAutomatico = VerificaImpostoEntradaAutomatico();
        if (vImpostoEntradaAutomatico && !AplicaRegrasAutomaticas())
            return;
    }
    // C.
    VerificaAplicacaoDireta();
    AjustaForm();
    AtualizaAliquotaDiferencial();
    MarcaCreditoDiferencialAuto();
}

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

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaRegra(TDBEdit *campo, TSpeedButton *botao, const QVariant &valor, bool texto)
{
    const bool tem = texto ? !valor.isNull() && !valor.toString().isEmpty() : !valor.isNull() && valor.toDouble() > 0;
    if (tem) {
        if (campo->OnEnter)
            campo->OnEnter(campo);
        campo->Field()->SetAsVariant(valor);
        if (campo->OnExit)
            campo->OnExit(campo);
    }
    campo->SetEnabled(!tem);
    if (botao)
        botao->SetEnabled(!tem);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaCredito(TDBCheckBox *chave, const char *campo, const QVariant &valor)
{
    bool ok = false;
    const int v = valor.toString().toInt(&ok);
    F(campo)->SetAsInteger(ok ? v : 0);
    if (ok && v > 0) {
        Valor_Unitario();
        chave->SetEnabled(false);
    }
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegrasAutomaticas()
{
    auto h = [&](const char *c) {
        TField *f = NotaDetalhe->Lista->Q_Nota_Entrada.FindField(QString::fromLatin1(c));
        return f ? f->AsInteger() : 0;
    };
    const int categoria = H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger();
    const qint64 classificacao = F("ID_CLASSIFICACAO_FISCAL")->AsLargeInt();
    const TDateTime entrada(H("DATA_ENTRADA")->AsDateTime());
    const qint64 entidade =
        H("CODIGO_FORNECEDOR")->AsLargeInt() != 0
            ? Valor(QStringLiteral("SELECT /*PRG #1757*/ id_entidade FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"),
                    {{QStringLiteral("F"), H("CODIGO_FORNECEDOR")->AsLargeInt()}}).toLongLong()
            : Valor(QStringLiteral("SELECT /*PRG #1757*/ id_entidade FROM erp_fin.cliente WHERE codigo_cliente = :C"),
                    {{QStringLiteral("C"), H("CODIGO_CLIENTE")->AsLargeInt()}}).toLongLong();
    bool faltaIcms = false, faltaIpi = false, faltaPis = false;
    const char *etapa = "ICMS";
    try {
        const TRetornaRegra icms = BuscaRegraImpostoEntradaICMS(categoria, H("UF_CLIENTE_FORNECEDOR")->AsString(),
                                                                H("UF_EMPRESA")->AsString(), h("NATUREZA_ESTABELECIMENTO"),
                                                                h("ENQUADRAMENTO"), classificacao, entrada);
        if (RegraEncontrada(icms)) {
            F("ID_PARAMETRO_IMP_ENT_ICMS")->SetAsVariant(icms[RegraIcms::Id]);
            LigaRegra(DBEditCfop, b_cfop, icms[RegraIcms::Cfop], true);
            LigaRegra(DBEditSituacao, b_situacao, icms[RegraIcms::Cst], true);
            LigaRegra(DBEdit4, nullptr, icms[RegraIcms::Aliquota], false);
            LigaRegra(DBEditReducao, nullptr, icms[RegraIcms::AliquotaReducao], false);
            LigaRegra(DBEditDiferido, nullptr, icms[RegraIcms::AliquotaDiferimento], false);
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
        throw;
    } catch (const Exception &e) {
        const QString inicio =
            QLatin1String(etapa) == QLatin1String("ICMS")
                ? QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: ")
                : QStringLiteral("Ocorreu um erro ao buscar as Regras de impostos de %1 para entrada desse produto: ")
                      .arg(QLatin1String(etapa));
        MessageDlg(inicio + QStringLiteral("\r\n") + e.Message(), mtError, {mbOK});
        LimpaBloqueiaCamposImposto();
        if (QLatin1String(etapa) != QLatin1String("IPI"))
            DBEdit1->SetFocus();
        Abort();
    }
    if (faltaIcms || faltaIpi || faltaPis) {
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
        Abort();
    }
    return true;
}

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
    struct TRestaura {
        TDBGrid *g;
        TGetCellColorsEvent e;
        ~TRestaura() { g->OnGetCellColors = e; }
    } restaura{grade, anterior};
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
    if (NotaDetalhe->Q_Item_Entrada.State() == dsInsert)
        F("CODIGO_ALMOXARIFADO")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
    Q_Unidade.Close();
    Q_Unidade.ParamByName(QStringLiteral("material"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
    Q_Unidade.Open();
    DBEdit2->SetFocus();
}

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

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(TObject *)
{
    if (!DBEdit11->Enabled() || DBEdit11->ReadOnly())
        return;
    const qint64 empresa = NotaDetalhe->Q_Item_Entrada.State() == dsInsert || F("CODIGO_EMPRESA")->IsNull()
                               ? H("CODIGO_EMPRESA")->AsLargeInt()
                               : F("CODIGO_EMPRESA")->AsLargeInt();
    QString nome;
    if (F("CODIGO_ALMOXARIFADO")->AsLargeInt() > 0) {
        nome = NotaDetalhe->ValidaAlmoxarifado(F("CODIGO_ALMOXARIFADO")->AsLargeInt(), empresa, F("CODIGO_MATERIAL")->AsLargeInt());
        if (nome.isEmpty())
            Abort();
    }
    F("NOME_ALMOXARIFADO")->SetAsString(nome);
}

// ---- Values ------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item(TObject *)
{
    if (!EmEdicao())
        return;
    const TValoresMercadoria v = ValorMercadoriaItem(V("QUANTIDADE_CONVERSAO"), V("VALOR_UNITARIO_ITEM"),
                                                     V("PERCENTUAL_DESCONTO_ITEM"), V("VALOR_DESCONTO_ITEM"),
                                                     V("VALOR_MERCADORIA"));
    F("VALOR_MERCADORIA")->SetAsFloat(v.valorMercadoria);
    F("VALOR_DESCONTO_ITEM")->SetAsFloat(v.valorDesconto);
    if (v.descontoRecusado) {
        MessageDlg(kDescontoMaiorQueProdutos, mtWarning, {mbOK});
        if (DBEdit17->Enabled())
            DBEdit17->SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(TObject *)
{
    if (EmEdicao())
        F("VALOR_TOTAL")->SetAsFloat(ValorTotalItem(V("VALOR_MERCADORIA"), V("VALOR_IPI"), V("VALOR_ICMS_ST")));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item(TObject *)
{
    if (!EmEdicao())
        return;
    double unitario = V("VALOR_UNITARIO_ITEM");
    if (ValorUnitarioDaMercadoria(V("VALOR_MERCADORIA"), V("VALOR_DESCONTO_ITEM"), V("PERCENTUAL_DESCONTO_ITEM"),
                                  V("QUANTIDADE_CONVERSAO"), unitario))
        F("VALOR_UNITARIO_ITEM")->SetAsFloat(unitario);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(TObject *)
{
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    // The DIF that enters the cost is brought up to date first.
    if (EmEdicao() && !F("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed().isEmpty())
        CalculaDiferencialItem();
    TContextoCustoItemEntrada c;
    c.item = &item;
    c.forma = TFormaCusto::Editor;
    c.sequencialNotaEntrada = H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
    c.codigoEmpresa = H("CODIGO_EMPRESA")->AsInteger();
    c.categoria = H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger();
    c.codigoCliente = H("CODIGO_CLIENTE")->AsLargeInt();
    c.codigoFornecedor = H("CODIGO_FORNECEDOR")->AsLargeInt();
    c.numero = H("NOTA_ENTRADA")->AsInteger();
    c.serie = H("SERIE")->AsString();
    c.totalProdutos = H("TOTAL_PRODUTOS")->AsFloat() + H("VALOR_SERVICO")->AsFloat();
    c.descontos = H("DESCONTOS")->AsFloat();
    c.despesasAcessorias = H("DESPESAS_ACESSORIAS")->AsFloat();
    c.frete = H("FRETE")->AsFloat();
    c.custoMedioUnitOld = V("VALOR_UNITARIO");
    CalculaCustoUnitarioItemEntrada(c);
    Custo_medio_unit_old = c.custoMedioUnitOld;
    Custo_medio_unit_new = c.custoMedioUnitNew;
    // The asset's depreciation base follows its cost.
    if (V("VALOR_UNITARIO") > 0)
        Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorExit(TObject *Sender)
{
    if (!EmEdicao())
        return;
    auto *e = qobject_cast<TDBEdit *>(static_cast<QObject *>(Sender));
    // The goods' value fields do nothing while they cannot be typed.
    if ((e == DBEdit2 || e == DBEdit3 || e == DBEdit12 || e == DBEdit14 || e == DBEdit15 || e == DBEdit17 ||
         e == DBEditFrete) &&
        (!e->Enabled() || e->ReadOnly()))
        return;
    const QString campo = e->DataField().toUpper();
    const double agora = V(campo.toLatin1().constData());
    const bool mudou = agora != m_valorEntrada.value(campo, agora);
    // The stock quantity follows the purchase quantity through the unit's conversion factor.
    if (e == DBEdit2 && vCalculaQtdeEstoque) {
        const QVariant fator = Valor(QStringLiteral("SELECT /*PRG #1757*/ erp_mat.f_fator_conversao_compra(:cod_material,:unidade) "
                                                    "FATOR_CONVERSAO FROM Dual"),
                                     {{QStringLiteral("cod_material"), F("CODIGO_MATERIAL")->AsLargeInt()},
                                      {QStringLiteral("unidade"), F("CODIGO_UNIDADE_MEDIDA")->AsString()}});
        F("QUANTIDADE_UND")->SetAsFloat(std::round((fator.isNull() ? 1.0 : fator.toDouble()) * V("QUANTIDADE_CONVERSAO") * 1000.0) /
                                        1000.0);
    }
    if (e == DBEdit17 && V("VALOR_DESCONTO_ITEM") != valorDescontoOld)
        configurarCampoDesconto(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt(), V("VALOR_DESCONTO_ITEM"), true);
    if (e == DBEdit2 || e == DBEdit3 || e == DBEdit12 || e == DBEdit17)
        Valor_Total_Item();
    if (e == DBEdit14 && NotaDetalhe->Estoque == 1)
        Valor_Unitario_Item();
    Valor_Total();
    Valor_Unitario();
    // Releases withdrawn, bases and values recomputed as the field asks.
    SaidaCampoTributo(campo, mudou);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCfopExit(TObject *)
{
    CFOP_new = F("CODIGO_NATUREZA_OPERACAO")->AsString();
    // The DIFAL tab follows the CFOP whatever the exit decides.
    struct TAbaDifal {
        TF_Nota_Entrada_Detalhe_Item_Novo *f;
        ~TAbaDifal() { f->HabilitaAbaDifal(); }
    } abaDifal{this};
    if (!EmEdicao() || CFOP_new.isEmpty())
        return;
    if (!Paraguai() && !ValidaCFOPEntrada(CFOP_new.toLongLong())) {
        DBEditCfop->SetFocus();
        Abort();
    }
    // The CFOP's kind must suit the invoice's states: within the state, from another, from abroad.
    {
        TQuery n;
        n.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ tipo_natureza, descricao FROM erp_mat.natureza_operacao WHERE "
                                     "codigo_natureza_operacao::text = :C ORDER BY operacao LIMIT 1"));
        n.ParamByName(QStringLiteral("C"))->SetAsString(CFOP_new);
        n.Open();
        if (n.IsEmpty()) {
            MessageDlg(QStringLiteral("CFOP inexistente !"), mtError, {mbOK});
            DBEditCfop->SetFocus();
            Abort();
        }
        if (!Paraguai()) {
            const QString recusa = RecusaCfopPelosEstados(n.Fields[0]->AsString());
            if (!recusa.isEmpty()) {
                MessageDlg(recusa, mtError, {mbOK});
                DBEditCfop->SetFocus();
                Abort();
            }
        }
        if (H("EH_FRETE")->AsInteger() != 1)
            if (TField *d = NotaDetalhe->Q_Item_Entrada.FindField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")))
                d->SetAsVariant(n.Fields[1]->Value());
    }
    if (Paraguai())
        return;
    // The CFOP must name its PIS/COFINS credit base and type; their defaults replace the item's when
    // the CFOP changed (a base or type chosen by hand stays otherwise).
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ x.base, b.descricao AS descricao_base, x.tipo, t.descricao AS descricao_tipo FROM (SELECT "
            "(SELECT min(codigo_base_credito) FROM erp_fis.base_credito_cfop WHERE codigo_natureza_operacao = :C) AS base, "
            "(SELECT min(codigo_tipo_credito) FROM erp_fis.tipo_credito_cfop WHERE codigo_natureza_operacao = :C) AS tipo) x "
            "LEFT JOIN erp_fis.base_credito_pis_cofins b ON b.codigo_credito = x.base LEFT JOIN erp_fis.tipo_credito_pis_cofins t "
            "ON t.codigo_credito = x.tipo"));
        q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(CFOP_new.toLongLong());
        q.Open();
        if (q.Fields[0]->IsNull() || q.Fields[2]->IsNull()) {
            for (const char *c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
                F(c)->Clear();
            MessageDlg(QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de "
                                      "Operação, para o CFOP ") +
                           CFOP_new + QStringLiteral("! Por favor, verifique!"),
                       mtError, {mbOK});
            DBEditCfop->SetFocus();
            Abort();
        }
        if ((CFOP_new != Cfop_Old || F("CODIGO_BASE_CREDITO")->IsNull()) && DBEditBaseCredito->Enabled()) {
            F("CODIGO_BASE_CREDITO")->SetAsVariant(q.Fields[0]->Value());
            F("DESCRICAO_BASE_CREDITO")->SetAsVariant(q.Fields[1]->Value());
        }
        if ((CFOP_new != Cfop_Old || F("CODIGO_TIPO_CREDITO")->IsNull()) && DBEditTipoCredito->Enabled()) {
            F("CODIGO_TIPO_CREDITO")->SetAsVariant(q.Fields[2]->Value());
            F("DESCRICAO_TIPO_CREDITO")->SetAsVariant(q.Fields[3]->Value());
        }
    }
    Cfop_Old = CFOP_new;
    Valor_Unitario();
    VerificaSituacaoItem(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SituacaoExit(TObject *Sender)
{
    if (!EmEdicao())
        return;
    auto *e = qobject_cast<TDBEdit *>(static_cast<QObject *>(Sender));
    const QString cst = e->Field()->AsString();
    if (cst.isEmpty())
        return;
    auto cat = [&](const char *c) {
        return Q_Categoria.Active() && !Q_Categoria.IsEmpty() ? Q_Categoria.FieldByName(QString::fromLatin1(c))->AsInteger() : 0;
    };
    // A refused code keeps the focus in its page, unless the company works with IVA.
    auto recusa = [&](TTabSheet *pagina) {
        if (Paraguai())
            return;
        PageControl4->SetActivePage(pagina);
        e->SetFocus();
        Abort();
    };
    const int regime = cat("POSSUI_REGIME_ESPECIAL");
    if (e == DBEditSituacao) {
        const QString antes = sit_trib_Old;
        sit_trib_New = cst;
        const bool mudou = sit_trib_New != antes;
        if (mudou)
            RetiraLiberacoes(erp::incoming::LibIcms);
        if ((cat("NOTA_TRANSFERENCIA_ICMS") == 1 || regime == 1) && cst == QLatin1String("090")) {
            if (!vImpostoEntradaAutomatico) {
                vHabilitaCheck = true;
                DBEdit4->SetEnabled(true);
                DBEditBaseIcms->SetEnabled(true);
            }
        } else if (!ValidaSituacaoTributariaICMS(cst, false, *DBEdit4, NotaDetalhe->NFE_transferenciaICMS, *DBEditValorIcms,
                                                 chkLiberadoICMS, H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString(), regime)) {
            vHabilitaCheck = false;
            recusa(tsICMS);
        }
        HabilitaCamposDesoneracao(regime);
        bool numero = false;
        const int tipo = Valor(QStringLiteral("SELECT /*PRG #1757*/ codigo_tipo_tributacao FROM erp_fis.situacao_tributaria WHERE "
                                              "codigo_situacao_tributaria = :C"),
                               {{QStringLiteral("C"), cst}})
                             .toString()
                             .toInt(&numero);
        V_CodigoTipoTributacao = numero ? tipo : 0;
        AjustaObservacaoLivros(antes, sit_trib_New, !vHabilitaCheck);
        if (mudou)
            F("VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(0);
        SaidaCampoTributo(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), false);
        Valor_Unitario();
        CalculaDiferencialItem();
        HabilitaIcmsDestacadoNfe(V_CodigoTipoTributacao);
        if (mudou && FornecedorLiminarExcluiIcmsPisCofins(H("CODIGO_FORNECEDOR")->AsFloat()) == 1)
            verifica_situacao(cst, F("SITUACAO_TRIBUTARIA_IPI")->AsString(), F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false,
                              false, false, false, true, false, F("LIBERADO_VALOR_PIS_NFE")->AsInteger() != 1,
                              F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() != 1, false, false);
        if (mudou)
            AplicaDesoneracaoICMS();
    } else if (e == DBEditSituacaoIPI) {
        sitTribIPINew = cst;
        const bool mudou = sitTribIPINew != sitTribIPIOld;
        if (!ValidaSituacaoTributariaIPI(cst, false, *DBEdit5, *DBEditValorIpiNfe, chkLiberadoIPI))
            recusa(tsIPI);
        SaidaCampoTributo(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), mudou);
    } else {
        sit_trib_pis_cofins_new = cst;
        const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
        if (!ValidaSituacaoTributariaPISCOFINS(cst, false, *DBEditAliquotaPis, *DBEditValorPis, *DBEditAliquotaCofins,
                                               *DBEditValorCofins, chkLiberadoPIS, chkLiberadoCOFINS))
            recusa(tsPISCOFINS);
        DefaultsSituacaoPisCofins(mudou);
        SaidaCampoTributo(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), mudou);
    }
}

// ---- Situation check ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaSituacaoItem(bool mudou, bool desoneracao)
{
    verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, true, F("LIBERADO_VALOR_ICMS_NFE")->AsInteger() != 1, mudou, F("LIBERADO_VALOR_IPI_NFE")->AsInteger() != 1, mudou,
                      mudou, F("LIBERADO_VALOR_PIS_NFE")->AsInteger() != 1, F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() != 1,
                      F("LIBERADO_VALOR_ISS")->AsInteger() != 1,
                      desoneracao && F("LIBERA_VALOR_DESONERACAO1")->AsInteger() != 1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(
    const QString &situacao_icms, const QString &situacao_ipi, const QString &situacao_pis_cofins, bool,
    bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
    bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis, bool atualiza_valor_cofins,
    bool atualiza_valor_iss, bool atualiza_valor_desoneracao)
{
    if (!executaVerificaSituacao || H("SITUACAO")->AsString() == QLatin1String("F") || !EmEdicao())
        return;
    auto cat = [&](const char *c) {
        return Q_Categoria.Active() && !Q_Categoria.IsEmpty() ? Q_Categoria.FieldByName(QString::fromLatin1(c))->AsInteger() : 0;
    };
    // 2. The transfer rate: a transfer or special-regime item of situation 090 keeps the rate typed.
    const bool transfere = (cat("NOTA_TRANSFERENCIA_ICMS") == 1 || cat("POSSUI_REGIME_ESPECIAL") == 1) &&
                           situacao_icms == QLatin1String("090");
    const double taxaTransferencia = transfere ? aliq_New : 0;
    // 3.
    const TSituacaoLida icms = LeIcms(situacao_icms);
    V_Diferimento = icms.diferimento;
    V_CodigoTipoReducao = icms.reducao;
    V_CodigoSituacaoTributaria = situacao_icms;
    const int tipoIpi = LeTipo(QStringLiteral("SELECT /*PRG #1757*/ coalesce(codigo_tipo_tributacao, 0) FROM "
                                              "erp_fis.situacao_tributaria_ipi WHERE codigo_situacao_ipi = :C"),
                               situacao_ipi);
    TQuery pc;
    pc.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ coalesce(codigo_tipo_tributacao, 0), coalesce(incide_custo_medio, 0) "
                                  "FROM erp_fis.situacao_tributaria_pis_cofins WHERE codigo_situacao_pis_cofins = :C"));
    pc.ParamByName(QStringLiteral("C"))->SetAsString(situacao_pis_cofins);
    pc.Open();
    const int tipoPis = pc.IsEmpty() ? 0 : pc.Fields[0]->AsInteger();
    const int incideCusto = pc.IsEmpty() ? 0 : pc.Fields[1]->AsInteger();
    // 4. The rate-difference fields are for purchases from another state.
    const QString natureza =
        F("CODIGO_NATUREZA_OPERACAO")->IsNull()
            ? QString()
            : Valor(QStringLiteral("SELECT /*PRG #1757*/ tipo_natureza FROM erp_mat.natureza_operacao WHERE "
                                   "codigo_natureza_operacao::text = :C LIMIT 1"),
                    {{QStringLiteral("C"), F("CODIGO_NATUREZA_OPERACAO")->AsString()}})
                  .toString();
    const bool fe = natureza == QLatin1String("FE");
    if (!vImpostoEntradaAutomatico) {
        DBEditDifAliquota->SetEnabled(false);
        DBEditAliquotaInterna->SetEnabled(fe);
        DBEditAliquotaOrigem->SetEnabled(fe);
    }
    DBEditBaseDif->SetEnabled(fe);
    CKLIBERABASEDIF->SetEnabled(fe);
    // 5. ICMS rate and reduction.
    if (!vImpostoEntradaAutomatico) {
        if (icms.tipo != 1) {
            DBEditReducao->SetEnabled(false);
            F("ICMS")->SetAsFloat(taxaTransferencia);
            F("REDUCAO_ICMS")->SetAsFloat(0);
        } else if (icms.reducao != 0) {
            DBEditReducao->SetEnabled(true);
        } else {
            DBEditReducao->SetEnabled(false);
            F("REDUCAO_ICMS")->SetAsFloat(0);
        }
    }
    // 6. Substitution.
    HabilitaGruposST(icms.substituicao == 1);
    // 7. Deferral.
    HabilitaCampoDiferimento(situacao_icms, *DBEditDiferido, F("ICMS_DIFERIDO"), icms.diferimento == 1 ? 1 : 0);
    // 8. ICMS, unless the invoice books CIAP credit.
    const bool ciap = H("CREDITO_CIAP")->AsInteger() != 0;
    double despesas = 0, desconto = 0;
    if (!ciap) {
        TValoresItemEntrada v;
        v.Aliquota = V("ICMS");
        v.Reducao = V("REDUCAO_ICMS");
        v.BaseCalculo = V("BASE_CALCULO_ICMS");
        v.ValorICMS = V("VALOR_ICMS_NFE");
        v.DespesasItem = V("DESPESAS_ACESSORIAS");
        v.DescontoItem = V("DESCONTO_NOTA");
        // The operation decides whether the IPI joins the ICMS base; the item keeps the decision.
        const bool ipiNaBase =
            erp::incoming::IpiNaBaseIcmsEntrada(erp::incoming::Cfop(F("CODIGO_NATUREZA_OPERACAO")->AsString()));
        if (F("DESTACA_IPI_BASE_CALCULO_ICMS")->AsInteger() != (ipiNaBase ? 1 : 0))
            F("DESTACA_IPI_BASE_CALCULO_ICMS")->SetAsInteger(ipiNaBase ? 1 : 0);
        v.IPIItem = ipiNaBase ? V("VALOR_IPI") : 0;
        v.DescontoNota = NotaDetalhe->DBEdit_Descontos->isEnabled() ? H("DESCONTOS")->AsFloat() : 0;
        v.BaseInformada = transfere ? 1 : 0;
        v.IgnoraDesconto = F("NAO_CONSIDERA_DESCONTO")->AsInteger();
        v.SequencialNotaEntrada = H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
        v.SequencialItemEntrada = F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt();
        v.ReconstroiBase = atualiza_base ? 1 : 0;
        v.TipoTributacao = icms.tipo;
        v.FreteItem = V("VALOR_FRETE");
        v.DespesasNota = H("DESPESAS_ACESSORIAS")->AsFloat();
        v.TotalNota = H("TOTAL_PRODUTOS")->AsFloat() + H("VALOR_SERVICO")->AsFloat();
        v.ValorItem = V("VALOR_MERCADORIA");
        v.PercentualDiferido = V("ICMS_DIFERIDO");
        v.CalculaICMS = 1;
        v.AjustaRateio = 1;
        CalculaValoresItemEntrada(v);
        F("ICMS")->SetAsFloat(v.Aliquota);
        F("REDUCAO_ICMS")->SetAsFloat(v.Reducao);
        const bool importacaoOuComplemento = cat("IMPORTACAO") == 1 || cat("NOTA_COMPLEMENTO") == 1;
        if (!importacaoOuComplemento || V("BASE_CALCULO_ICMS") == 0)
            F("BASE_CALCULO_ICMS")->SetAsFloat(v.BaseCalculo);
        if (atualiza_valor_imposto)
            F("VALOR_ICMS_NFE")->SetAsFloat(v.ValorICMS);
        F("DESPESAS_ACESSORIAS")->SetAsFloat(v.DespesasItem);
        F("DESCONTO_NOTA")->SetAsFloat(v.DescontoItem);
        F("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(icms.tipo);
        despesas = v.DespesasItem;
        desconto = v.DescontoItem;
        RecalculaDiferencialItem();
    }
    // 9. IPI.
    const double m = V("VALOR_MERCADORIA"), frete = V("VALOR_FRETE");
    const double d = F("NAO_CONSIDERA_DESCONTO")->AsInteger() == 1 ? 0 : desconto;
    if (tipoIpi == 1) {
        if (atualiza_base_ipi)
            F("BASE_CALCULO_IPI")->SetAsFloat(m + despesas - d + frete);
        if (atualiza_valor_ipi)
            F("VALOR_IPI_NFE")->SetAsFloat(ParaCentavos(V("IPI") * V("BASE_CALCULO_IPI") / 100));
    } else {
        F("IPI")->SetAsFloat(0);
        if (atualiza_base_ipi)
            F("BASE_CALCULO_IPI")->SetAsFloat(m + despesas - d + V("VALOR_IPI") + frete);
        if (atualiza_valor_ipi)
            F("VALOR_IPI_NFE")->SetAsFloat(0);
    }
    // The credits of the stock cost follow the purpose of the operation: material for use or
    // consumption and fixed assets credit neither ICMS in the month (LC 87/96 arts. 20 §5º and
    // 33 I) nor IPI (RIPI art. 226); otherwise a changed situation decides.
    const bool mudouSituacao =
        sit_trib_Old != sit_trib_New || sitTribIPIOld != sitTribIPINew || sit_trib_pis_cofins_old != sit_trib_pis_cofins_new;
    const int cfop = erp::incoming::Cfop(F("CODIGO_NATUREZA_OPERACAO")->AsString());
    const bool semCreditoPelaFinalidade =
        erp::incoming::FinalidadeEntrada(cfop) != erp::incoming::TFinalidadeEntrada::Comercializacao;
    const bool creditaIpi = !vImpostoEntradaAutomatico && (mudouSituacao || semCreditoPelaFinalidade)
                                ? tipoIpi == 1 && !semCreditoPelaFinalidade
                                : F("CREDITA_IPI")->AsInteger() == 1;
    // 10.-12. PIS/COFINS: the credit base is the acquisition cost (with the IPI not recovered)
    // less the purchase's ICMS, for every supplier; it follows a recomputed ICMS too.
    const double ipiNaoRecuperado = creditaIpi ? 0 : V("VALOR_IPI");
    // The ICMS of the purchase: the item's own when its situation is taxed, else what the
    // supplier's document highlighted ("ICMS Destacado Nota").
    const double icmsAquisicao = icms.tipo == 1 ? V("VALOR_ICMS_NFE") : V("VALOR_ICMS_DESTACADO_NFE");
    const bool basePisCofins =
        (atualiza_base_pis_cofins || atualiza_valor_imposto) && H("CATEGORIA_NOTA_COMPLEMENTO")->AsInteger() == 0;
    if (basePisCofins) {
        const double base =
            erp::incoming::BaseCreditoPisCofins(despesas + m - desconto + frete, ipiNaoRecuperado, icmsAquisicao);
        F("BASE_CALCULO_PIS")->SetAsFloat(base);
        F("BASE_CALCULO_COFINS")->SetAsFloat(base);
        // Values not typed by hand follow their new base.
        atualiza_valor_pis = atualiza_valor_pis || F("LIBERADO_VALOR_PIS_NFE")->AsInteger() != 1;
        atualiza_valor_cofins = atualiza_valor_cofins || F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() != 1;
    }
    // 11. A supplier's injunction takes the poverty fund out of the PIS/COFINS bases as well (the
    // ICMS is out of them already).
    if (V("VALOR_ICMS_DESTACADO_NFE") > 0)
        ExcluiIcmsBasesPisCofinsItem(situacao_pis_cofins, std::max(0.0, m + ipiNaoRecuperado - icmsAquisicao), despesas,
                                     desconto, frete);
    if (tipoPis == 1 || tipoPis == 3) {
        if (atualiza_valor_pis)
            F("VALOR_PIS_NFE")->SetAsFloat(ParaCentavos(V("ALIQUOTA_PERCENTUAL_PIS") * V("BASE_CALCULO_PIS") / 100));
        if (atualiza_valor_cofins) {
            if (V("VALOR_ICMS_DESTACADO_NFE") == 0)
                F("BASE_CALCULO_COFINS")->SetAsFloat(V("BASE_CALCULO_PIS"));
            F("VALOR_COFINS_NFE")->SetAsFloat(ParaCentavos(V("ALIQUOTA_PERCENTUAL_COFINS") * V("BASE_CALCULO_COFINS") / 100));
        }
    } else {
        for (const char *c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            F(c)->SetAsFloat(0);
    }
    // 13. ISS.
    if (atualiza_base_iss)
        F("BASE_CALCULO_ISS")->SetAsFloat(despesas + m - d);
    if (atualiza_valor_iss)
        F("VALOR_ISS")->SetAsFloat(ParaCentavos(V("ALIQUOTA_ISS") * V("BASE_CALCULO_ISS") / 100));
    // 14. The stock-cost credits follow a changed situation and the purpose of the operation.
    if (mudouSituacao && !vImpostoEntradaAutomatico) {
        F("CREDITA_ICMS_ST")->SetAsInteger(icms.substituicao == 1 ? 1 : 0);
        F("CREDITA_PIS")->SetAsInteger(tipoPis == 1 && incideCusto == 1 ? 1 : 0);
        F("CREDITA_COFINS")->SetAsInteger(tipoPis == 1 && incideCusto == 1 ? 1 : 0);
    }
    if ((mudouSituacao || semCreditoPelaFinalidade) && !vImpostoEntradaAutomatico) {
        F("CREDITA_ICMS")->SetAsInteger(erp::incoming::CreditaIcmsNoMes(cfop, icms.tipo == 1) ? 1 : 0);
        F("CREDITA_IPI")->SetAsInteger(creditaIpi ? 1 : 0);
    }
    // 15. A special-regime category splits the ICMS into the value due and the relieved value.
    if (atualiza_valor_desoneracao && cat("POSSUI_REGIME_ESPECIAL") == 1) {
        if (V("ALIQUOTA_DESONERACAO") > 0) {
            double icmsDevido = 0, desonerado = 0;
            erp::incoming::CalculaDesoneracaoICMS(icmsDevido, desonerado, V("BASE_CALCULO_ICMS"), V("ICMS"),
                                                  V("ALIQUOTA_DESONERACAO"));
            if (F("LIBERADO_VALOR_ICMS_NFE")->AsInteger() != 1)  // an ICMS typed by hand stays
                F("VALOR_ICMS_NFE")->SetAsFloat(icmsDevido);
            F("VALOR_DESONERACAO")->SetAsFloat(desonerado);
        } else if (V("VALOR_DESONERACAO") > 0) {
            F("VALOR_DESONERACAO")->SetAsFloat(0);
        }
    }
    sit_trib_Old = sit_trib_New;
    sitTribIPIOld = sitTribIPINew;
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
    // The unit cost takes off the credits just computed; the ST computed from the margin follows.
    Valor_Unitario();
    AtualizaIcmsStCalculado();
}

// ---- Social-security retention -----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick()
{
    if (!EmEdicao() || H("SITUACAO")->AsString() == QLatin1String("F"))
        return;
    const bool ligada = F("PREV_POSSUI_CONTRIBUICAO")->AsInteger() == 1;
    HabilitaPrevidencia(ligada);
    if (ligada && V("PREV_BASE_CALCULO") == 0)
        F("PREV_BASE_CALCULO")->SetAsFloat(V("VALOR_MERCADORIA") + V("DESPESAS_ACESSORIAS") -
                                           (F("NAO_CONSIDERA_DESCONTO")->AsInteger() == 1 ? 0 : V("DESCONTO_NOTA")));
    chkLiberaRetencaoPrincipal->SetEnabled(ligada);
    chkLiberaRetencaoAdicional->SetEnabled(ligada);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaPrevidencia(bool habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnTipoImposto, btnTipoServico, lblPrevProcessoPrincipal,
                                                       lblPrevProcessoAdicional})
        w->setEnabled(habilita);
    for (TDBEdit *e : {DBEditTipoImposto, DBEditTipoServico, edtPrevBaseCalculo, edtPrincipalSub, edt15Anos, edt20anos, edt25Anos}) {
        e->SetEnabled(habilita);
        e->SetReadOnly(!habilita);
        e->SetColor(habilita ? clWhite : clBtnFace);
    }
    for (TDBEdit *e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos, edtPrincipalRetApurada, edtAdicionalApurada,
                       edtPrincipalTotal, edtAdicionalTotal, edtTotalGeralPrevidencia, edtPrincipalRetido,
                       edtValorProcessoAdicional})
        e->SetEnabled(habilita);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit()
{
    if (!EmEdicao())
        return;
    if (F("CODIGO_TIPO_IMPOSTO")->AsString().isEmpty()) {
        txtTipoImposto->SetCaption(QString());
        return;
    }
    TQuery t;
    t.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ t.descricao, coalesce(t.reinf_aliquota_principal, 0) AS principal, coalesce(t.reinf_aliquota_cprb, 0) "
        "AS cprb, coalesce(t.reinf_aliquota_15_anos, 0) AS a15, coalesce(t.reinf_aliquota_20_anos, 0) AS a20, "
        "coalesce(t.reinf_aliquota_25_anos, 0) AS a25, coalesce(t.permitir_aliquotas_diversas, 0) AS diversas "
        "FROM erp_fis.tipo_imposto t WHERE t.tipo_imposto = :TIPO AND t.entrada = 1 AND t.reinf_retencao_previdenciaria = 1 "
        "AND (coalesce(t.permitir_todas_categorias, 1) = 1 OR EXISTS (SELECT 1 FROM erp_fis.tipo_imposto_categoria_entrada c "
        "WHERE c.tipo_imposto = t.tipo_imposto AND c.sequencial_categoria_entrada = :CATEGORIA))"));
    t.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(F("CODIGO_TIPO_IMPOSTO")->AsInteger());
    t.ParamByName(QStringLiteral("CATEGORIA"))->SetAsInteger(H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    t.Open();
    if (t.IsEmpty()) {
        txtTipoImposto->SetCaption(QString());
        MessageDlg(QStringLiteral("Código tipo imposto informado não foi encontrado.\r\n Verifique o cadastro de Tipo Imposto!"),
                   mtWarning, {mbOK});
        DBEditTipoImposto->SetFocus();
        Abort();
    }
    auto c = [&](const char *n) { return t.FieldByName(QString::fromLatin1(n)); };
    txtTipoImposto->SetCaption(c("DESCRICAO")->AsString());
    const bool receitaBruta =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(previdencia_sobre_receita_bru, 0) FROM erp_mat.fornecedor WHERE "
                             "codigo_fornecedor = :F"),
              {{QStringLiteral("F"), H("CODIGO_FORNECEDOR")->AsLargeInt()}})
            .toInt() == 1;
    F("PREV_ALIQUOTA")->SetAsFloat(receitaBruta ? c("CPRB")->AsFloat() : c("PRINCIPAL")->AsFloat());
    F("PREV_ALIQUOTA_15_ANOS")->SetAsFloat(c("A15")->AsFloat());
    F("PREV_ALIQUOTA_20_ANOS")->SetAsFloat(c("A20")->AsFloat());
    F("PREV_ALIQUOTA_25_ANOS")->SetAsFloat(c("A25")->AsFloat());
    for (const char *n : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
                          "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (F(n)->IsNull())
            F(n)->SetAsFloat(0);
    CalculaRetencaoPrevidencia();
    const bool diversas = c("DIVERSAS")->AsInteger() != 0;
    for (TDBEdit *e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos}) {
        e->SetReadOnly(!diversas);
        e->SetColor(diversas ? clWindow : clBtnFace);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit()
{
    if (!EmEdicao())
        return;
    const QString codigo = F("CODIGO_TIPO_SERVICO")->AsString();
    if (codigo.isEmpty()) {
        txtTipoServico->SetCaption(QString());
        return;
    }
    const QVariant descricao = RetornaCampo(QStringLiteral("erp_fis.v_reinf_classificacao_servicos"), QStringLiteral("descricao"),
                                            QStringLiteral("codigo"), codigo);
    txtTipoServico->SetCaption(descricao.toString());
    if (descricao.isNull()) {
        MessageDlg(QStringLiteral("Código tipo serviço informado não foi encontrado."), mtWarning, {mbOK});
        DBEditTipoServico->SetFocus();
        Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaRetencaoPrevidencia()
{
    if (!EmEdicao())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ p_valor_principal, p_valor_adicional FROM erp_mat.pkg_item_entrada__calcular_impostos_previdencia("
        ":BASE, :ALIQ, 0, :B15, :A15, :B20, :A20, :B25, :A25, 0)"));
    for (auto [p, c] : {std::pair{"BASE", "PREV_BASE_CALCULO"}, std::pair{"ALIQ", "PREV_ALIQUOTA"},
                        std::pair{"B15", "PREV_BASE_15_ANOS"}, std::pair{"A15", "PREV_ALIQUOTA_15_ANOS"},
                        std::pair{"B20", "PREV_BASE_20_ANOS"}, std::pair{"A20", "PREV_ALIQUOTA_20_ANOS"},
                        std::pair{"B25", "PREV_BASE_25_ANOS"}, std::pair{"A25", "PREV_ALIQUOTA_25_ANOS"}})
        q.ParamByName(QString::fromLatin1(p))->SetAsFloat(V(c));
    q.Open();
    if (F("LIBERA_RETENCAO_PRINCIPAL")->AsInteger() != 1)
        F("PREV_RETENCAO_PRINCIPAL")->SetAsFloat(q.Fields[0]->AsFloat());
    if (F("LIBERA_RETENCAO_ADICIONAL")->AsInteger() != 1)
        F("PREV_RETENCAO_ADICIONAL")->SetAsFloat(q.Fields[1]->AsFloat());
    TotalizaRetencaoPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreProcessosRetencao(int tipo, const char *coluna)
{
    if (!lblPrevProcessoPrincipal->isEnabled() || !EmEdicao())
        return;
    // The item is stored first, so that the processes can refer to it.
    GravaItemAntesDaDistribuicao();
    auto *processos = CreateForm<TF_Nota_Entrada_Detalhe_Item_Processos>(
        Application, F("SEQUENCIAL_ITEM_ENTRADA")->AsFloat(), tipo == 0 ? QStringLiteral("P") : QStringLiteral("A"),
        H("CODIGO_EMPRESA")->AsFloat());
    try {
        processos->ShowModal();
        F(coluna)->SetAsFloat(processos->valorTotalDosProcessos());
        CalculaRetencaoPrevidencia();
    } catch (...) {
        processos->Free();
        throw;
    }
    processos->Free();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::TotalizaRetencaoPrevidencia()
{
    const double principal = V("PREV_RETENCAO_PRINCIPAL") - V("PREV_RETENCAO_SUBCONTRATADO") - V("PREV_VALOR_PROCESSO_PRINCIPAL");
    const double adicional = V("PREV_RETENCAO_ADICIONAL") - V("PREV_VALOR_PROCESSO_ADICIONAL");
    F("PREV_TOTAL_PRINCIPAL")->SetAsFloat(principal);
    F("PREV_TOTAL_ADICIONAL")->SetAsFloat(adicional);
    F("PREV_TOTAL_GERAL")->SetAsFloat(principal + adicional);
}

// ---- Invoice discount --------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(qint64 sequencialItem, double descontoItem, bool gravar)
{
    TQuery &nota = NotaDetalhe->Lista->Q_Nota_Entrada;
    const double soma =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(sum(coalesce(valor_desconto_item, 0)), 0) FROM erp_mat.item_entrada "
                             "WHERE sequencial_nota_entrada = :N AND sequencial_item_entrada <> :I"),
              {{QStringLiteral("N"), H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()}, {QStringLiteral("I"), sequencialItem}})
            .toDouble() +
        descontoItem;
    TDBEdit *edit = NotaDetalhe->DBEdit_Descontos;
    const bool eraSoma = !edit->isEnabled();
    const bool livre = std::abs(soma) < 0.005;
    edit->setEnabled(livre);
    edit->SetColor(livre ? clWindow : clMenu);
    // The invoice discount becomes the items' sum; a discount typed for the whole invoice while no
    // item has one is kept (it is not the sum of nothing).
    if (gravar && (!livre || eraSoma)) {
        if (nota.State() == dsBrowse)
            nota.Edit();
        H("DESCONTOS")->SetAsFloat(ParaCentavos(soma));
    }
    return livre;
}

// ---- Import declaration ------------------------------------------------------------------------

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
    if (!EmEdicao())
        return;
    TQuery f;
    f.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ razao_social, id_entidade FROM erp_mat.fornecedor WHERE situacao = 'A' AND "
                                 "codigo_fornecedor::text = :CODIGO"));
    f.ParamByName(QStringLiteral("CODIGO"))->SetAsString(DBEdtExportador->Text().trimmed());
    f.Open();
    DBTxtEsportador->SetCaption(f.IsEmpty() ? QString() : f.Fields[0]->AsString());
    F("ID_ENTIDADE_EXPORTADOR")->SetAsVariant(f.IsEmpty() ? QVariant() : f.Fields[1]->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick()
{
    const int tipo = F("IMPORT_TIPO_INTERMEDIADOR")->AsInteger();
    const bool terceiro = tipo == 2 || tipo == 3;
    for (QWidget *w : std::initializer_list<QWidget *>{lbIntermediador, DBIntermediador, b_Intermediador, DBTxtIntermediador})
        w->setVisible(terceiro);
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
        Altera();
        Q_Adicao.Close();
        Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        Q_Adicao.Open();
    }
    if (SpeedButton12->isEnabled())
        F_Adicao->NovoRegistro(&Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click(TObject *)
{
    if (SpeedButton13->isEnabled() && Q_Adicao.Active() && !Q_Adicao.IsEmpty())
        F_Adicao->AlteraRegistro(&Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click(TObject *)
{
    if (SpeedButton14->isEnabled() && Q_Adicao.Active() && !Q_Adicao.IsEmpty())
        F_Adicao->ExcluiRegistro(&Q_Adicao, true, 0);
}

// ---- Batches -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLotes()
{
    const qint64 item = F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt();
    Q_LoteValidade.Close();
    Q_LoteValidade.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(item);
    Q_LoteValidade.Open();
    Q_TotalLote.Close();
    Q_TotalLote.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(item);
    Q_TotalLote.Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(TObject *)
{
    if (PageControl1->ActivePage() == TabSheet1)
        TabSheet1Enter();
    // A new item is stored first, so that what hangs on it can refer to it.
    if (NotaDetalhe->Q_Item_Entrada.State() == dsInsert) {
        Grava();
        Altera();
        Q_LoteValidade.Tag = 1;
    }
    const QString situacao = H("SITUACAO")->AsString();
    if (PageControl1->ActivePage() == TabLoteValidade && F("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S") &&
        H("TRANSFERENCIA")->AsInteger() == 0 && situacao != QLatin1String("C") && situacao != QLatin1String("R")) {
        DBGrid2->SetEnabled(true);
        const bool recepcao = H("ORIGEM")->AsString() == QLatin1String("R");
        for (TSpeedButton *b : {b_AdicionaLote, b_ModificaLote, b_ExcluiLote})
            b->SetEnabled(!recepcao || b == b_ModificaLote);
        AbreLotes();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaLoteClick(TObject *)
{
    if (!EmEdicao())
        return;
    ClickAdiciona = true;
    Grava();
    Altera();
    Q_LoteValidade.Tag = 1;
    const qint64 material = F("CODIGO_MATERIAL")->AsLargeInt();
    const int produtos =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ count(pr.sequencial_produto) FROM erp_mat.material m, erp_ven.produto pr, "
                             "erp_ven.produto p WHERE m.codigo_material = :M AND pr.codigo_material = m.codigo_material AND "
                             "p.codigo_material = m.codigo_material AND p.codigo_unidade_medida = m.codigo_unidade_medida AND "
                             "p.quantidade_embalagem = 1"),
              {{QStringLiteral("M"), material}})
            .toInt();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ p.codigo_produto AS \"Código\", p.nome AS \"Descrição\", u.descricao AS "
                       "\"Unidade Medida\" FROM erp_ven.produto p LEFT JOIN erp_mat.unidade_medida u ON "
                       "u.codigo_unidade_medida = p.codigo_unidade_medida WHERE p.codigo_material = :MATERIAL") +
            (produtos > 1 ? QStringLiteral(" AND p.codigo_unidade_medida IS DISTINCT FROM (SELECT m.codigo_unidade_medida FROM "
                                           "erp_mat.material m WHERE m.codigo_material = :MATERIAL)")
                          : QString()) +
            QStringLiteral(" ORDER BY p.nome"),
        1, 2, 1, pgWordSearch, {{QStringLiteral("MATERIAL"), material}});
    if (codigo.isNull())
        return;
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ p.sequencial_produto, p.codigo_produto, p.nome, u.descricao AS unidade, "
                                 "nextval('erp_mat.sq_lote_validade') AS id FROM erp_ven.produto p LEFT JOIN "
                                 "erp_mat.unidade_medida u ON u.codigo_unidade_medida = p.codigo_unidade_medida "
                                 "WHERE p.codigo_produto = :Codigo_Produto"));
    p.ParamByName(QStringLiteral("Codigo_Produto"))->SetAsString(codigo.toString());
    p.Open();
    if (p.IsEmpty())
        return;
    Q_LoteValidade.Last();
    Q_LoteValidade.Append();
    auto l = [&](const char *c) { return Q_LoteValidade.FieldByName(QString::fromLatin1(c)); };
    l("SEQUENCIAL_ITEM_ENTRADA")->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    l("ID_LOTE_VALIDADE")->SetAsLargeInt(p.FieldByName(QStringLiteral("ID"))->AsLargeInt());
    l("SEQUENCIAL_PRODUTO")->SetAsVariant(p.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    l("CODIGO_PRODUTO")->SetAsString(p.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString());
    l("DESCRICAO")->SetAsString(p.FieldByName(QStringLiteral("NOME"))->AsString());
    l("DESCRICAO_UNIDADE_MEDIDA")->SetAsString(p.FieldByName(QStringLiteral("UNIDADE"))->AsString());
    l("QUANTIDADE")->SetAsFloat(0);
    Q_LoteValidade.Post();
    const qint64 id = p.FieldByName(QStringLiteral("ID"))->AsLargeInt();
    AbreLotes();
    Q_LoteValidade.Locate(QStringLiteral("ID_LOTE_VALIDADE"), id);
    Q_LoteValidade.Edit();
    if (!Q_LoteValidade.IsEmpty()) {
        DBGrid2->SetFocus();
        DBGrid2->SetSelectedIndex(4);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ModificaLoteClick(TObject *)
{
    ClickAdiciona = false;
    if (Q_LoteValidade.Active() && !Q_LoteValidade.IsEmpty())
        Q_LoteValidade.Edit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiLoteClick(TObject *)
{
    if (!Q_LoteValidade.Active() || Q_LoteValidade.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Q_LoteValidade.Delete();
    item_entrada::GravaNaHora(Q_LoteValidade);
    Q_TotalLote.Close();
    Q_TotalLote.Open();
}

// ---- Rate difference ---------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::EmpresaMarcaDifalAutomatico(int empresa)
{
    return Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(marcar_auto_nota_entrada_difal, 0) AS "
                                "marcar_auto_nota_entrada_difal FROM erp_mat.parametro_materiais WHERE codigo_empresa = :E"),
                 {{QStringLiteral("E"), empresa}})
               .toInt() > 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaAliquotaDiferencial()
{
    if (!NotaAberta() || !EmEdicao())
        return;
    F("DIFERENCIAL_ALIQUOTA")->SetAsFloat(
        erp::incoming::CalculaDiferencialAliquota(V("ALIQUOTA_ICMS_INTERNO"), V("ALIQUOTA_ESTADO_ORIGEM")));
    MarcaCreditoDiferencialAuto();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaCreditoDiferencialAuto()
{
    if (!NotaAberta() || !EmEdicao())
        return;
    const int marca = erp::incoming::MarcaCreditoDiferencial(EmpresaMarcaDifalAutomatico(H("CODIGO_EMPRESA")->AsInteger()),
                                                             V("DIFERENCIAL_ALIQUOTA"))
                          ? 1
                          : 0;
    F("CREDITA_DIFERENCIAL_ALIQUOTA")->SetAsInteger(marca);
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDiferencialItem()
{
    using namespace erp::incoming;
    QString forma = F("FORMA_CALCULO_DIFAL")->AsString();
    if (NotaDetalhe->solicita_boletim_ocorrencia != 1) {
        auto h = [&](const char *c) {
            TField *f = NotaDetalhe->Lista->Q_Nota_Entrada.FindField(QString::fromLatin1(c));
            return f ? f->AsFloat() : 0.0;
        };
        ItemFormaDifal item;
        item.cst = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
        item.ufOrigem = H("UF_CLIENTE_FORNECEDOR")->AsString();
        item.ufDestino = H("UF_EMPRESA")->AsString();
        item.dataEntrada = DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime());
        item.cfop = F("CODIGO_NATUREZA_OPERACAO")->AsString().toDouble();
        item.idClassificacaoFiscal = V("ID_CLASSIFICACAO_FISCAL");
        item.enquadramentoEstabelecimento = h("ENQUADRAMENTO");
        item.naturezaEstabelecimento = h("NATUREZA_ESTABELECIMENTO");
        item.categoriaEntrada = H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsFloat();
        item.automatico = vImpostoEntradaAutomatico;
        TQuery f;
        f.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ forma_calculo_difal FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"));
        f.ParamByName(QStringLiteral("F"))->SetAsLargeInt(H("CODIGO_FORNECEDOR")->AsLargeInt());
        f.Open();
        if (!f.IsEmpty())
            item.formaFornecedor = f.Fields[0]->AsString();
        QVector<RegraFormaDifal> regras;
        if (item.automatico) {
            TQuery r;
            r.SQL.SetText(QStringLiteral(
                "SELECT /*PRG #1757*/ id_parametro_imp_ent_icms, difal_forma_calculo, coalesce(natureza_estabelecimento, 0), "
                "coalesce(enquadramento_estabelecimento, 0), coalesce(id_classificacao_fiscal, 0), "
                "coalesce(codigo_natureza_operacao, 0), codigo_situacao_tributaria, data_inicial, data_final, uf_origem, "
                "uf_destino, sequencial_categoria_entrada FROM erp_fis.parametro_imp_ent_icms WHERE "
                "sequencial_categoria_entrada = :C AND difal_forma_calculo IS NOT NULL"));
            r.ParamByName(QStringLiteral("C"))->SetAsInteger(H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
            r.Open();
            for (r.First(); !r.Eof(); r.Next()) {
                RegraFormaDifal g;
                g.id = r.Fields[0]->AsLargeInt();
                g.forma = r.Fields[1]->AsString();
                g.naturezaEstabelecimento = r.Fields[2]->AsFloat();
                g.enquadramentoEstabelecimento = r.Fields[3]->AsFloat();
                g.idClassificacaoFiscal = r.Fields[4]->AsFloat();
                g.cfop = r.Fields[5]->AsFloat();
                g.cst = r.Fields[6]->AsString();
                if (!r.Fields[7]->IsNull())
                    g.dataInicial = DateTimeToQDate(r.Fields[7]->AsDateTime());
                if (!r.Fields[8]->IsNull())
                    g.dataFinal = DateTimeToQDate(r.Fields[8]->AsDateTime());
                g.ufOrigem = r.Fields[9]->AsString();
                g.ufDestino = r.Fields[10]->AsString();
                g.categoriaEntrada = r.Fields[11]->AsFloat();
                regras << g;
            }
        }
        forma = BuscaFormaCalculoDifal(item, regras);
        F("FORMA_CALCULO_DIFAL")->SetAsString(forma);
    }
    if (V("VALOR_MERCADORIA") > 0) {
        double valor = 0, base = 0;
        CalculaBaseValorDifal(forma, valor, base, V("BASE_CALCULO_ICMS"), V("DIFERENCIAL_ALIQUOTA"), V("ALIQUOTA_ESTADO_ORIGEM"),
                              V("ALIQUOTA_ICMS_INTERNO"), F("LIBERA_BASE_DIF_ALIQUOTA")->AsInteger() == 1 ? 1 : 0,
                              V("BASE_DIFERENCIAL_ALIQUOTA"));
        F("VALOR_DIFERENCIAL_ALIQUOTA")->SetAsFloat(valor);
        F("BASE_DIFERENCIAL_ALIQUOTA")->SetAsFloat(base);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaIcmsStCalculado()
{
    if (!EmEdicao() || V("MARGEM_ICMS_ST") <= 0) {
        lbIcmsStCalculado->SetCaption(QString());
        return;
    }
    erp::incoming::TIcmsStEntrada s;
    s.mercadoria = V("VALOR_MERCADORIA");
    s.ipi = V("VALOR_IPI");
    s.frete = V("VALOR_FRETE");
    s.despesas = V("DESPESAS_ACESSORIAS");
    s.desconto = F("NAO_CONSIDERA_DESCONTO")->AsInteger() == 1 ? 0 : V("DESCONTO_NOTA");
    s.margem = V("MARGEM_ICMS_ST");
    s.reducao = V("ALIQUOTA_REDUCAO_ICMS_ST");
    s.aliquotaInterna = V("ALIQUOTA_ICMS_ST");
    s.aliquotaIcms = V("ICMS");
    s.icmsProprio = V("VALOR_ICMS_NFE");
    s.interestadual = H("UF_EMPRESA")->AsString().trimmed() != H("UF_CLIENTE_FORNECEDOR")->AsString().trimmed();
    s.valorDocumento = V("VALOR_ICMS_ST");
    erp::incoming::CalculaIcmsStEntrada(s);
    const QString mascara = QStringLiteral("#,##0.00");
    lbIcmsStCalculado->SetCaption(QStringLiteral("ICMS ST calculado: %1 (base %2) - diferença da nota: %3")
                                      .arg(FormatFloat(mascara, s.valor), FormatFloat(mascara, s.base),
                                           FormatFloat(mascara, s.diferenca)));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaGruposST(bool substituicao)
{
    for (TDBEdit *e : {DBEditBaseSt, DBEditValorSt})
        e->SetEnabled(substituicao);
    if (!vImpostoEntradaAutomatico)
        for (TDBEdit *e : {DBEditAliquotaSt, DBEditReducaoSt})
            e->SetEnabled(substituicao);
    const auto retido = {DBEditBaseStRetido, DBEditAliquotaStRetido, DBEditReducaoStRetido};
    if (substituicao) {
        // The ST credited: nothing of it withheld.
        gbSemAproveitamentoST->setEnabled(false);
        DBLCBFormatoICMSST->SetEnabled(false);
        for (TDBEdit *e : retido)
            e->SetEnabled(false);
        DbEdtValorSAproveitamentoICMSST->SetEnabled(false);
        F("FORMATO_ICMS_ST_RETIDO")->Clear();
        for (const char *c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            F(c)->SetAsFloat(0);
        return;
    }
    gbAproveitamentoST->setEnabled(true);
    for (const char *c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
        F(c)->SetAsFloat(0);
    gbSemAproveitamentoST->setEnabled(true);
    DBLCBFormatoICMSST->SetEnabled(true);
    const int formato = F("FORMATO_ICMS_ST_RETIDO")->AsInteger();
    const bool retem = !F("FORMATO_ICMS_ST_RETIDO")->IsNull() && (formato == 1 || formato == 2);
    for (TDBEdit *e : retido)
        e->SetEnabled(retem);
    DbEdtValorSAproveitamentoICMSST->SetEnabled(retem);
    if (retem && V("VALOR_ICMS_ST_RETIDO") == 0)
        F("VALOR_ICMS_ST")->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp()
{
    if (!EmEdicao())
        return;
    verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false, false, false, false, false,
                      false, false);
    DbEdtValorSAproveitamentoICMSSTExit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit()
{
    if (!EmEdicao())
        return;
    const int formato = F("FORMATO_ICMS_ST_RETIDO")->AsInteger();
    if (!F("FORMATO_ICMS_ST_RETIDO")->IsNull() && (formato == 1 || formato == 2))
        F("VALOR_ICMS_ST")->SetAsFloat(V("VALOR_ICMS_ST_RETIDO"));
    Valor_Total();
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaAbaDifal()
{
    const bool aba = erp::incoming::CfopComAbaDifal(F("CODIGO_NATUREZA_OPERACAO")->AsString());
    tbDifal->SetTabVisible(aba && !Paraguai());
    tbDifal->setEnabled(aba);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifalPartilha()
{
    if (!EmEdicao())
        return;
    // The calculation form is brought up to date first (and kept on the item).
    const QString formaAntes = F("FORMA_CALCULO_DIFAL")->AsString();
    CalculaDiferencialItem();
    erp::incoming::DifalPartilha d;
    d.forma = NotaDetalhe->solicita_boletim_ocorrencia == 1 ? formaAntes : F("FORMA_CALCULO_DIFAL")->AsString();
    d.baseCalculoIcms = V("BASE_CALCULO_ICMS");
    d.valorMercadoria = V("VALOR_MERCADORIA");
    d.aliquotaDestino = V("DIFAL_ALIQUOTA_ICMS_DESTINO");
    d.aliquotaInterestadual = V("DIFAL_ALIQUOTA_INTERESTADUAL");
    d.reducaoDestino = V("DIFAL_ALIQUOTA_REDUCAO_DESTINO");
    d.percentualPartilha = V("DIFAL_PERCENTUAL_PARTILHA");
    d.percentualPobreza = V("DIFAL_PERCENTUAL_POBREZA");
    d.baseDestino = V("DIFAL_BASE_ICMS_DESTINO");
    d.valorIcmsInicio = V("DIFAL_VALOR_ICMS_INICIO");
    d.valorIcmsDestino = V("DIFAL_VALOR_ICMS_DESTINO");
    d.valorCombatePobreza = V("DIFAL_VALOR_COMBATE_POBREZA");
    erp::incoming::CalculaDifalPartilha(d);
    F("FORMA_CALCULO_DIFAL")->SetAsString(d.forma);
    F("DIFAL_PERCENTUAL_PARTILHA")->SetAsFloat(d.percentualPartilha);
    F("DIFAL_PERCENTUAL_POBREZA")->SetAsFloat(d.percentualPobreza);
    F("DIFAL_BASE_ICMS_DESTINO")->SetAsFloat(d.baseDestino);
    F("DIFAL_VALOR_ICMS_INICIO")->SetAsFloat(d.valorIcmsInicio);
    F("DIFAL_VALOR_ICMS_DESTINO")->SetAsFloat(d.valorIcmsDestino);
    F("DIFAL_VALOR_COMBATE_POBREZA")->SetAsFloat(d.valorCombatePobreza);
    if (d.avisoAliquotaDestino) {
        MessageDlg(QStringLiteral("A Alíquota UF Término não foi informada.\r\nPor Favor Verifique!"), mtWarning, {mbOK});
        if (edtDifaAliquotaUFDestino->isVisible() && edtDifaAliquotaUFDestino->isEnabled())
            edtDifaAliquotaUFDestino->SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaDiferencialItem()
{
    if (!NotaAberta() || !EmEdicao())
        return;
    for (const char *c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        if (F(c)->AsString().trimmed().isEmpty())
            return;
    CalculaDiferencialItem();
}

// ---- Saving and closing ------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(TObject *Sender)
{
    Valor_Total();
    Valor_Unitario();
    if (F("PREV_POSSUI_CONTRIBUICAO")->AsInteger() == 1 &&
        (F("CODIGO_TIPO_IMPOSTO")->AsInteger() == 0 || F("CODIGO_TIPO_SERVICO")->AsInteger() == 0)) {
        MessageDlg(QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da Nota de "
                                  "Entrada!"),
                   mtWarning, {mbOK});
        Abort();
    }
    TF_DetailGrid2::B_GravaClick(Sender);
    AtualizaTotaisDistribuicao();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::PodeDescartarAoFechar()
{
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    if (item.State() == dsInsert || !(item.UpdatesPending() || item.State() == dsEdit))
        return true;
    const bool distribui =
        Valor(QStringLiteral("SELECT coalesce(objeto_custo_item_nota_entrada, 0) FROM erp_mat.categoria_nota_entrada "
                             "WHERE sequencial_categoria_entrada = :C"),
              {{QStringLiteral("C"), H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger()}})
            .toInt() == 1;
    if ((distribui || F("APLICACAO_DIRETA")->AsInteger() == 1) && !NotaDetalhe->Verifica_RateioItem()) {
        if (item.State() == dsBrowse)
            item.Edit();
        return false;
    }
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaTotaisDistribuicao()
{
    if (Distribuicao && Distribuicao->Q_Total_Custo.Active()) {
        Distribuicao->Q_Total_Custo.Close();
        Distribuicao->Q_Total_Custo.Open();
    }
    if (NotaDetalhe->DistribuicaoCusto)
        NotaDetalhe->DistribuicaoCusto->AtualizaTotais();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick(TObject *Sender)
{
    Novo = true;
    TF_DetailGrid2::B_NovoClick(Sender);
    Novo = false;
    DBEdit11->SetEnabled(true);
    b_almoxarifado->SetEnabled(true);
    F("CODIGO_MATERIAL")->SetReadOnly(false);
    b_fornecedor->SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(TObject *Sender, TCloseAction &Action)
{
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    // The CIAP instalments and the units per cost object; the assets take their cost objects.
    if (!PassaBensObjetosCusto()) {
        Action = caNone;
        return;
    }
    // Batches must add up to the stock quantity.
    if (F("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S") && H("TRANSFERENCIA")->AsInteger() == 0 &&
        !QStringList({"C", "R"}).contains(H("SITUACAO")->AsString()) && item.State() != dsInsert) {
        // The batches' total in the stock unit.
        Q_TotalLote.Close();
        Q_TotalLote.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        Q_TotalLote.Open();
        const double lotes = Q_TotalLote.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        if (std::abs(lotes - V("QUANTIDADE_UND")) > 1e-9) {
            MessageDlg(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), mtError, {mbOK});
            if (item.State() == dsBrowse)
                item.Edit();
            Action = caNone;
            return;
        }
        if (Q_LoteValidade.Active() && (Q_LoteValidade.State() == dsEdit || Q_LoteValidade.State() == dsInsert))
            Q_LoteValidade.Post();
        TQuery z;
        z.SQL.SetText(QStringLiteral("DELETE /*PRG #1757*/ FROM erp_mat.lote_validade WHERE sequencial_item_entrada = :I AND "
                                     "coalesce(quantidade, 0) = 0"));
        z.ParamByName(QStringLiteral("I"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
        z.ExecSQL();
    }
    // A new item given up loses its material, so nothing of it is kept.
    const bool novoItem = item.State() == dsInsert;
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    if (novoItem && item.State() == dsInsert)
        F("CODIGO_MATERIAL")->Clear();
    AtualizaTotaisDistribuicao();
}
