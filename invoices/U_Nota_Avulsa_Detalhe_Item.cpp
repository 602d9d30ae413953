#include "U_Nota_Avulsa_Detalhe_Item.h"

#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Validacoes.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Impostos.h"
#include "U_Nota_Avulsa_Detalhe_Item_Exportacao.h"
#include "Dialogs.h"
#include "Format.h"
#include "Math.h"
#include "TDatabase.h"
#include "U_ERP_Consultas.h"
#include "Buttons.h"
#include "DBGrids.h"
#include "Handlers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

QPointer<TF_Nota_Avulsa_Detalhe_Item> F_Nota_Avulsa_Detalhe_Item;

TF_Nota_Avulsa_Detalhe_Item::TF_Nota_Avulsa_Detalhe_Item(QObject *AOwner, TF_Nota_Avulsa_Detalhe *nota)
    : TF_DetailGrid2(AOwner), NotaDetalhe(nota)
{
    SetName(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    SetCaption(QStringLiteral("Detalhes Serviços"));
    TDataSource *ds = &nota->DS_Item_Servico;
    auto *g = new QGridLayout;
    int linha = 0;
    auto edit = [&](QWidget *pai, QGridLayout *grade, const char *nome, const char *campo, const char *rotulo, int largura = 120) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(largura);
        const int l = grade->rowCount();
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), l, 0);
        grade->addWidget(e, l, 1);
        return e;
    };
    // A lookup button beside a field; F3 in the field clicks it.
    auto botao = [](QWidget *pai, QGridLayout *grade, TDBEdit *campo, const char *nome) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        int l = 0, c = 0, rs = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(campo), &l, &c, &rs, &cs);
        grade->addWidget(b, l, 2);
        campo->SetLookupButton(b);
        return b;
    };
    AdrockDBRadioGroup1 = new TDBRadioGroup(this, QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->Items->Add(QStringLiteral("Produto"));
    AdrockDBRadioGroup1->Items->Add(QString::fromUtf8("Serviço"));
    AdrockDBRadioGroup1->Values->Add(QStringLiteral("P"));
    AdrockDBRadioGroup1->Values->Add(QStringLiteral("S"));
    AdrockDBRadioGroup1->SetDataSource(ds);
    AdrockDBRadioGroup1->SetDataField(QStringLiteral("TIPO"));
    g->addWidget(AdrockDBRadioGroup1, linha++, 0, 1, 2);
    DBEdit9 = edit(this, g, "DBEdit9", "CODIGO_PRODUTO", "Produto");
    Label15 = qobject_cast<QLabel *>(g->itemAtPosition(g->rowCount() - 1, 0)->widget());
    b_produto = botao(this, g, DBEdit9, "b_produto");
    DBMemo1 = new TDBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField(QStringLiteral("DESCRICAO"));
    DBMemo1->setMaximumHeight(60);
    DBMemo1->setToolTip(QStringLiteral("Para mudar de linha pressione as teclas <Ctrl> + <Enter>"));
    g->addWidget(new QLabel(QString::fromUtf8("Descrição"), this), g->rowCount(), 0);
    g->addWidget(DBMemo1, g->rowCount() - 1, 1, 1, 3);
    DBEdit11 = edit(this, g, "DBEdit11", "CODIGO_UNIDADE_MEDIDA", "Unidade", 60);
    DBEdit11->SetReadOnly(true);
    DBEditQuantidade = edit(this, g, "DBEditQuantidade", "QUANTIDADE", "Quantidade");
    DBEditPeso = edit(this, g, "DBEditPeso", "PESO", "Peso");
    DBEditValorUnitario = edit(this, g, "DBEditValorUnitario", "VALOR_UNITARIO", "Valor Unitário");
    DBEditDescontoPercentual = edit(this, g, "DBEditDescontoPercentual", "DESCONTO_PERCENTUAL", "Desconto %");
    DBEditDescontoValor = edit(this, g, "DBEditDescontoValor", "DESCONTO_VALOR", "Desconto Valor");
    DBEditValorTotal = edit(this, g, "DBEditValorTotal", "VALOR_TOTAL", "Valor Total");
    edtAlmoxarifado = edit(this, g, "edtAlmoxarifado", "CODIGO_ALMOXARIFADO", "Almoxarifado", 80);
    btnAlmoxarifadoEstoque = botao(this, g, edtAlmoxarifado, "btnAlmoxarifadoEstoque");
    DBTextAlmoxarifado = new TDBText(this, QStringLiteral("DBTextAlmoxarifado"));
    DBTextAlmoxarifado->SetDataSource(ds);
    DBTextAlmoxarifado->SetDataField(QStringLiteral("DESCRICAO_ALMOXARIFADO"));
    g->addWidget(DBTextAlmoxarifado, g->rowCount() - 1, 3);
    g->setColumnStretch(3, 1);
    ClientLayout()->addLayout(g);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    tsImpostos = new TTabSheet(PageControl1, QStringLiteral("tsImpostos"));
    tsImpostos->SetCaption(QStringLiteral("Impostos"));
    auto *t = new QGridLayout(tsImpostos);
    DBEdit15 = edit(tsImpostos, t, "DBEdit15", "CODIGO_NATUREZA_OPERACAO", "Natureza Operação");
    b_NaturezaOperacao = botao(tsImpostos, t, DBEdit15, "b_NaturezaOperacao");
    DBEditSituacao = edit(tsImpostos, t, "DBEditSituacao", "CODIGO_SITUACAO_TRIBUTARIA", "Situação Tributária ICMS", 60);
    DBEditICMS = edit(tsImpostos, t, "DBEditICMS", "ICMS", "Alíquota ICMS", 80);
    DBEditReducao = edit(tsImpostos, t, "DBEditReducao", "REDUCAO_BASE_ICMS", "Redução Base ICMS", 80);
    DBEditDiferido = edit(tsImpostos, t, "DBEditDiferido", "ICMS_DIFERIDO", "ICMS Diferido %", 80);
    DBEditaliqdeson = edit(tsImpostos, t, "DBEditaliqdeson", "ALIQUOTA_DESONERACAO", "Alíquota Desoneração", 80);
    lblAliquotaDesoneracao = qobject_cast<QLabel *>(t->itemAtPosition(t->rowCount() - 1, 0)->widget());
    DBEditvldeson = edit(tsImpostos, t, "DBEditvldeson", "VALOR_DESONERACAO", "Valor Desoneração", 80);
    lblValorDesoneracao = qobject_cast<QLabel *>(t->itemAtPosition(t->rowCount() - 1, 0)->widget());
    DBEditSituacaoIPI = edit(tsImpostos, t, "DBEditSituacaoIPI", "SITUACAO_TRIBUTARIA_IPI", "Situação Tributária IPI", 60);
    DBEditIPI = edit(tsImpostos, t, "DBEditIPI", "IPI", "Alíquota IPI", 80);
    t->setRowStretch(t->rowCount(), 1);

    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"));
    TabSheet2->SetCaption(QStringLiteral("PIS/COFINS"));
    auto *pc = new QGridLayout(TabSheet2);
    DBEditSituacaoPIS = edit(TabSheet2, pc, "DBEditSituacaoPIS", "SITUACAO_TRIBUTARIA_PIS", "Situação PIS/COFINS", 60);
    DBEditAliquotaPIS = edit(TabSheet2, pc, "DBEditAliquotaPIS", "ALIQUOTA_PERCENTUAL_PIS", "Alíquota PIS", 80);
    DBEdt_BaseCalculoPIS = edit(TabSheet2, pc, "DBEdt_BaseCalculoPIS", "BASE_CALCULO_PIS", "Base Cálculo PIS");
    DBEditValorPIS = edit(TabSheet2, pc, "DBEditValorPIS", "VALOR_PIS_NFE", "Valor PIS");
    DBEditAliquotaCOFINS = edit(TabSheet2, pc, "DBEditAliquotaCOFINS", "ALIQUOTA_PERCENTUAL_COFINS", "Alíquota COFINS", 80);
    DBEditBaseCOFINS = edit(TabSheet2, pc, "DBEditBaseCOFINS", "BASE_CALCULO_COFINS", "Base Cálculo COFINS");
    DBEditValorCOFINS = edit(TabSheet2, pc, "DBEditValorCOFINS", "VALOR_COFINS_NFE", "Valor COFINS");
    pc->setRowStretch(pc->rowCount(), 1);
    pc->setColumnStretch(3, 1);
    for (TDBEdit *e : {DBEdt_BaseCalculoPIS, DBEditValorPIS, DBEditBaseCOFINS, DBEditValorCOFINS})
        e->SetEnabled(false);  // computed from the line

    TabSheet3 = new TTabSheet(PageControl1, QStringLiteral("TabSheet3"));
    TabSheet3->SetCaption(QStringLiteral("Outros Impostos"));
    auto *o = new QGridLayout(TabSheet3);
    DBEditINSS = edit(TabSheet3, o, "DBEditINSS", "INSS", "INSS %", 80);
    DBEditIRRF = edit(TabSheet3, o, "DBEditIRRF", "IRRF", "IRRF %", 80);
    o->setRowStretch(o->rowCount(), 1);
    o->setColumnStretch(3, 1);

    TabDIFAL = new TTabSheet(PageControl1, QStringLiteral("TabDIFAL"));
    TabDIFAL->SetCaption(QStringLiteral("DIFAL"));
    auto *d = new QGridLayout(TabDIFAL);
    Db_BaseCalcUFTermino1 = edit(TabDIFAL, d, "Db_BaseCalcUFTermino1", "BASE_CALCULO_ICMS_UF_DESTINO", "Base Calc. UF Término");
    edit(TabDIFAL, d, "Db_AliquotaUFTermino", "ALIQ_ICMS_INTERNA_UF_DESTINO", "Alíquota UF Término", 80);
    edit(TabDIFAL, d, "Db_AliquotaReducaoUFTermino", "ALIQ_INT_REDUCAO_DEST_DIFAL", "Alíquota Redução UF Término", 80);
    edit(TabDIFAL, d, "Db_AliquotaInterestadual", "ALIQUOTA_ICMS_INTER", "Alíquota InterEstadual", 80);
    edit(TabDIFAL, d, "Db_PercentualPartilha", "PERCENTUAL_ICMS_INTER_PART", "Percentual Partilha", 80);
    edit(TabDIFAL, d, "Db_PercentualCombatePobreza", "PERCENTUAL_COMBATE_POBREZA", "Percentual Combate Pobreza", 80);
    edit(TabDIFAL, d, "Db_ValorICMSInicio", "VALOR_ICMS_INTER_UF_REM", "Valor ICMS Início");
    edit(TabDIFAL, d, "Db_ValorICMSTermino", "VALOR_ICMS_INTER_UF_DESTINO", "Valor ICMS Término");
    edit(TabDIFAL, d, "Db_ValorCombatePobreza", "VALOR_COMBATE_POBREZA", "Valor Combate Pobreza");
    btnCalculoDifal1 = new TSpeedButton(TabDIFAL, QStringLiteral("btnCalculoDifal1"));
    btnCalculoDifal1->SetCaption(QStringLiteral("Calcular"));
    d->addWidget(btnCalculoDifal1, d->rowCount(), 1);
    d->setRowStretch(d->rowCount(), 1);

    TabSheetExport = new TTabSheet(PageControl1, QStringLiteral("TabSheetExport"));
    TabSheetExport->SetCaption(QString::fromUtf8("Exportação"));
    {
        auto *ex = new QGridLayout(TabSheetExport);
        DBEditDrawnback = edit(TabSheetExport, ex, "DBEditDrawnback", "NUMERO_DRAWNBACK", "Drawnback", 160);
        pgExportacao = new TPageControl(TabSheetExport, QStringLiteral("pgExportacao"));
        tbNotaEntrada = new TTabSheet(pgExportacao, QStringLiteral("tbNotaEntrada"));
        tbNotaEntrada->SetCaption(QString::fromUtf8("Nota Entrada Referênciada(Exportação Indireta)"));
        auto *ne = new QGridLayout(tbNotaEntrada);
        auto botaoExp = [&](const char *nome, const char *titulo, const char *dica) {
            auto *b = new TSpeedButton(tbNotaEntrada, QString::fromLatin1(nome));
            b->SetCaption(QString::fromUtf8(titulo));
            b->SetHint(QString::fromUtf8(dica));
            return b;
        };
        btnincluiNEEXP = botaoExp("btnincluiNEEXP", "&Inclui", "Inclui Nota Referenciada");
        btnAlteraItemExp = botaoExp("btnAlteraItemExp", "&Altera", "Altera Nota Relacionada de exportação");
        btnexcluiItemExp = botaoExp("btnexcluiItemExp", "&Exclui", "Exclui Nota Relacionada de Exportação");
        ne->addWidget(btnincluiNEEXP, 0, 0);
        ne->addWidget(btnAlteraItemExp, 0, 1);
        ne->addWidget(btnexcluiItemExp, 0, 2);
        grdNotaEntrada = new TDBGrid(tbNotaEntrada, QStringLiteral("grdNotaEntrada"));
        grdNotaEntrada->SetReadOnly(true);
        ne->addWidget(grdNotaEntrada, 1, 0, 1, 4);
        ne->setColumnStretch(3, 1);
        tbNotaSaidaRef = new TTabSheet(pgExportacao, QStringLiteral("tbNotaSaidaRef"));
        tbNotaSaidaRef->SetCaption(QString::fromUtf8("Nota Saída Referênciada (Remessa Formação Lote)"));
        auto *ns = new QGridLayout(tbNotaSaidaRef);
        auto botaoLote = [&](const char *nome, const char *titulo, const char *dica) {
            auto *b = new TSpeedButton(tbNotaSaidaRef, QString::fromLatin1(nome));
            b->SetCaption(QString::fromUtf8(titulo));
            b->SetHint(QString::fromUtf8(dica));
            return b;
        };
        btnAddNFRemessaLote = botaoLote("btnAddNFRemessaLote", "&Inclui", "Inclui Nota Referenciada de Remessa");
        btnAlterarSaidaRef = botaoLote("btnAlterarSaidaRef", "&Altera", "Altera Nota Relacionada de Remessa");
        btnExcluirRemessaLote = botaoLote("btnExcluirRemessaLote", "&Exclui", "Exclui Nota Relacionada de Remessa");
        ns->addWidget(btnAddNFRemessaLote, 0, 0);
        ns->addWidget(btnAlterarSaidaRef, 0, 1);
        ns->addWidget(btnExcluirRemessaLote, 0, 2);
        grdNotaSaida = new TDBGrid(tbNotaSaidaRef, QStringLiteral("grdNotaSaida"));
        grdNotaSaida->SetReadOnly(true);
        ns->addWidget(grdNotaSaida, 1, 0, 1, 4);
        ns->setColumnStretch(3, 1);
        ex->addWidget(pgExportacao, ex->rowCount(), 0, 1, 3);
        ex->setRowStretch(ex->rowCount() - 1, 1);
    }

    tsPatrimonio = new TTabSheet(PageControl1, QStringLiteral("tsPatrimonio"));
    tsPatrimonio->SetCaption(QString::fromUtf8("Patrimônio"));
    auto *pb = new QGridLayout(tsPatrimonio);
    B_AdicionaAdiantamento = new TSpeedButton(tsPatrimonio, QStringLiteral("B_AdicionaAdiantamento"));
    B_AdicionaAdiantamento->SetCaption(QStringLiteral("&Adiciona"));
    B_AdicionaAdiantamento->SetHint(QStringLiteral("Inclui Adiantamento"));
    B_ExcluiAdiantamento = new TSpeedButton(tsPatrimonio, QStringLiteral("B_ExcluiAdiantamento"));
    B_ExcluiAdiantamento->SetCaption(QStringLiteral("&Exclui"));
    B_ExcluiAdiantamento->SetHint(QStringLiteral("Exclui Adiantamento"));
    pb->addWidget(B_AdicionaAdiantamento, 0, 0);
    pb->addWidget(B_ExcluiAdiantamento, 0, 1);
    grdBens = new TDBGrid(tsPatrimonio, QStringLiteral("grdBens"));
    pb->addWidget(grdBens, 1, 0, 1, 3);
    pb->setColumnStretch(2, 1);
    ClientLayout()->addWidget(PageControl1, 1);

    Q_Bens.SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT b.id_item_nota_servico_bem, b.sequencial_item_nota_servico, b.id_bem, x.codigo_bem, x.descricao "
        "FROM erp_mat.item_nota_servico_bem b LEFT JOIN erp_fis.bem x ON x.id_bem = b.id_bem "
        "WHERE b.sequencial_item_nota_servico = :ID_ITEM_NOTA_SERVICO_BEM ORDER BY b.id_item_nota_servico_bem"));
    Q_Bens.SetCachedUpdates(true);
    UPD_Bens.InsertSQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ INSERT INTO erp_mat.item_nota_servico_bem (id_item_nota_servico_bem, sequencial_item_nota_servico, id_bem) "
        "VALUES (:ID_ITEM_NOTA_SERVICO_BEM, :SEQUENCIAL_ITEM_NOTA_SERVICO, :ID_BEM)"));
    UPD_Bens.ModifySQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ UPDATE erp_mat.item_nota_servico_bem SET id_bem = :ID_BEM "
        "WHERE id_item_nota_servico_bem = :OLD_ID_ITEM_NOTA_SERVICO_BEM"));
    UPD_Bens.DeleteSQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ DELETE FROM erp_mat.item_nota_servico_bem WHERE id_item_nota_servico_bem = :OLD_ID_ITEM_NOTA_SERVICO_BEM"));
    Q_Bens.SetUpdateObject(&UPD_Bens);
    Q_Bens.AfterInsert = [](TDataSet *b) {
        b->FieldByName(QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_MAT.SQ_ITEM_NOTA_SERVICO_BEM")));
    };
    DS_Bens.SetDataSet(&Q_Bens);
    Q_ItemExportacao.SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT x.id_item_nota_exportacao, x.sequencial_item_nota_servico, x.codigo_material, "
        "x.sequencial_nota_entrada, x.quantidade_exportada, x.numero_re, n.nota_entrada, n.especie, n.serie, n.data_entrada, "
        "n.data_emissao, n.codigo_fornecedor || ' - ' || f.razao_social AS fornecedor, "
        "(SELECT sum(i.quantidade) FROM erp_mat.item_entrada i WHERE i.sequencial_nota_entrada = x.sequencial_nota_entrada "
        "   AND i.codigo_material = x.codigo_material) AS quantidade "
        "FROM erp_mat.item_nota_exportacao x "
        "LEFT JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = x.sequencial_nota_entrada "
        "LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor "
        "WHERE x.sequencial_item_nota_servico = :sequencial_item_nota_servico AND x.sequencial_nota_saida IS NULL "
        "ORDER BY x.id_item_nota_exportacao"));
    Q_ItemExportacao.SetCachedUpdates(true);
    Upd_ItemExportacao.InsertSQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ INSERT INTO erp_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, "
        "codigo_material, sequencial_nota_entrada, quantidade_exportada, numero_re) VALUES (:ID_ITEM_NOTA_EXPORTACAO, "
        ":SEQUENCIAL_ITEM_NOTA_SERVICO, :CODIGO_MATERIAL, :SEQUENCIAL_NOTA_ENTRADA, :QUANTIDADE_EXPORTADA, :NUMERO_RE)"));
    Upd_ItemExportacao.ModifySQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ UPDATE erp_mat.item_nota_exportacao SET sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA, "
        "codigo_material = :CODIGO_MATERIAL, sequencial_item_nota_servico = :SEQUENCIAL_ITEM_NOTA_SERVICO, "
        "quantidade_exportada = :QUANTIDADE_EXPORTADA, numero_re = :NUMERO_RE "
        "WHERE id_item_nota_exportacao = :OLD_ID_ITEM_NOTA_EXPORTACAO"));
    Upd_ItemExportacao.DeleteSQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ DELETE FROM erp_mat.item_nota_exportacao WHERE id_item_nota_exportacao = :OLD_ID_ITEM_NOTA_EXPORTACAO"));
    Q_ItemExportacao.SetUpdateObject(&Upd_ItemExportacao);
    Q_ItemExportacao.AfterInsert = [this](TDataSet *x) {
        x->FieldByName(QStringLiteral("ID_ITEM_NOTA_EXPORTACAO"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_item_nota_exportacao")));
        x->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->SetAsLargeInt(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->AsLargeInt());
        TQuery m;
        m.SQL.SetText(QStringLiteral("SELECT codigo_material FROM erp_ven.produto WHERE codigo_produto = :P"));
        m.ParamByName("P")->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
        m.Open();
        x->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsVariant(m.IsEmpty() ? QVariant() : m.Fields[0]->AsVariant());
    };
    Q_ItemExportacao.BeforePost = [this](TDataSet *x) {
        if (x->FieldByName(QStringLiteral("NUMERO_RE"))->AsString().trimmed().isEmpty()) {
            MessageDlg(QString::fromUtf8("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"),
                       mtError, {mbOK});
            if (F_Nota_Avulsa_Detalhe_item_exportacao && F_Nota_Avulsa_Detalhe_item_exportacao->DBEditRE->CanFocus())
                F_Nota_Avulsa_Detalhe_item_exportacao->DBEditRE->SetFocus();
            Abort();
        }
        if (x->FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->AsFloat() <= 0) {
            MessageDlg(QString::fromUtf8("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"), mtError,
                       {mbOK});
            if (F_Nota_Avulsa_Detalhe_item_exportacao && F_Nota_Avulsa_Detalhe_item_exportacao->DBEditQuantidade->CanFocus())
                F_Nota_Avulsa_Detalhe_item_exportacao->DBEditQuantidade->SetFocus();
            Abort();
        }
    };
    Q_ItemExportacao.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
            if (TField *f = Q_ItemExportacao.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral("###,###0.000"));
    };
    DS_ItemExportacao.SetDataSet(&Q_ItemExportacao);
    grdNotaEntrada->SetDataSource(&DS_ItemExportacao);
    for (const auto &[campo, titulo] : {std::pair{"ESPECIE", "Espécie"}, std::pair{"SERIE", "Série"},
                                        std::pair{"NOTA_ENTRADA", "Documento"}, std::pair{"FORNECEDOR", "Fornecedor"},
                                        std::pair{"DATA_ENTRADA", "Emissão"}, std::pair{"QUANTIDADE", "Qtd. Compra"},
                                        std::pair{"QUANTIDADE_EXPORTADA", "Qtd. Exportada"}, std::pair{"NUMERO_RE", "Nro. RE"}})
        grdNotaEntrada->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    btnincluiNEEXP->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnincluiNEEXPClick);
    btnAlteraItemExp->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnAlteraItemExpClick);
    btnexcluiItemExp->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnexcluiItemExpClick);
    grdNotaEntrada->OnDblClick = [this](TObject *s) { btnAlteraItemExpClick(s); };
    Q_ItemExportacaoSaida.SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT x.id_item_nota_exportacao, x.sequencial_item_nota_servico, x.codigo_material, "
        "x.sequencial_nota_entrada, x.sequencial_nota_saida, x.quantidade_exportada, x.numero_re, n.nota_saida, n.especie, "
        "n.serie, n.data_saida, n.data_emissao, n.codigo_cliente || ' - ' || c.razao_social AS cliente, i.quantidade, "
        "erp_mat.pkg_nota_saida__saldo_produto_ns_exp_lote(x.sequencial_nota_saida, x.codigo_material, "
        "x.id_item_nota_exportacao) AS quantidade_lote "
        "FROM erp_mat.item_nota_exportacao x "
        "JOIN erp_mat.item_nota_servico i ON i.sequencial_item_nota_servico = x.sequencial_item_nota_servico "
        "LEFT JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = x.sequencial_nota_saida "
        "LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente "
        "WHERE x.sequencial_item_nota_servico = :sequencial_item_nota_servico AND x.sequencial_nota_saida IS NOT NULL "
        "ORDER BY n.data_emissao, x.id_item_nota_exportacao"));
    Q_ItemExportacaoSaida.SetCachedUpdates(true);
    upt_ItemExportacaoSaida.InsertSQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ INSERT INTO erp_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, "
        "codigo_material, sequencial_nota_entrada, sequencial_nota_saida, quantidade_exportada, numero_re) VALUES "
        "(:ID_ITEM_NOTA_EXPORTACAO, :SEQUENCIAL_ITEM_NOTA_SERVICO, :CODIGO_MATERIAL, :SEQUENCIAL_NOTA_ENTRADA, "
        ":SEQUENCIAL_NOTA_SAIDA, :QUANTIDADE_EXPORTADA, :NUMERO_RE)"));
    upt_ItemExportacaoSaida.ModifySQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ UPDATE erp_mat.item_nota_exportacao SET sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA, "
        "sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA, codigo_material = :CODIGO_MATERIAL, "
        "sequencial_item_nota_servico = :SEQUENCIAL_ITEM_NOTA_SERVICO, quantidade_exportada = :QUANTIDADE_EXPORTADA, "
        "numero_re = :NUMERO_RE WHERE id_item_nota_exportacao = :OLD_ID_ITEM_NOTA_EXPORTACAO"));
    upt_ItemExportacaoSaida.DeleteSQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ DELETE FROM erp_mat.item_nota_exportacao WHERE id_item_nota_exportacao = :OLD_ID_ITEM_NOTA_EXPORTACAO"));
    Q_ItemExportacaoSaida.SetUpdateObject(&upt_ItemExportacaoSaida);
    Q_ItemExportacaoSaida.AfterInsert = Q_ItemExportacao.AfterInsert;
    Q_ItemExportacaoSaida.BeforePost = [](TDataSet *x) {
        if (x->FieldByName(QStringLiteral("NUMERO_RE"))->AsString().trimmed().isEmpty()) {
            MessageDlg(QString::fromUtf8("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"),
                       mtError, {mbOK});
            Abort();
        }
        if (x->FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->AsFloat() <= 0) {
            MessageDlg(QString::fromUtf8("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"), mtError,
                       {mbOK});
            Abort();
        }
        if (x->FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->AsFloat() > x->FieldByName(QStringLiteral("QUANTIDADE_LOTE"))->AsFloat()) {
            MessageDlg(QString::fromUtf8("Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por "
                                         "favor verifique!"),
                       mtError, {mbOK});
            Abort();
        }
    };
    Q_ItemExportacaoSaida.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
            if (TField *f = Q_ItemExportacaoSaida.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral("###,###0.000"));
    };
    ds_ItemExportacaoSaida.SetDataSet(&Q_ItemExportacaoSaida);
    grdNotaSaida->SetDataSource(&ds_ItemExportacaoSaida);
    for (const auto &[campo, titulo] : {std::pair{"ESPECIE", "Espécie"}, std::pair{"SERIE", "Série"},
                                        std::pair{"NOTA_SAIDA", "Documento"}, std::pair{"CLIENTE", "Cliente"},
                                        std::pair{"DATA_EMISSAO", "Emissão"}, std::pair{"QUANTIDADE_LOTE", "Qtde Lote"},
                                        std::pair{"QUANTIDADE_EXPORTADA", "Qtde Exportada"}, std::pair{"NUMERO_RE", "Nro. RE"}})
        grdNotaSaida->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    btnAddNFRemessaLote->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnAddNFRemessaLoteClick);
    btnAlterarSaidaRef->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnAlterarSaidaRefClick);
    btnExcluirRemessaLote->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnExcluirRemessaLoteClick);
    grdNotaSaida->OnDblClick = [this](TObject *s) { btnAlterarSaidaRefClick(s); };
    F_Nota_Avulsa_Detalhe_item_exportacao = CreateForm<TF_Nota_Avulsa_Detalhe_item_exportacao>(this, this);
    F_NotaAvulsaDetalheItemExportacaoRemessa = CreateForm<TF_NotaAvulsaDetalheItemExportacaoRemessa>(this, this);
    grdBens->SetDataSource(&DS_Bens);
    grdBens->AddColumn(QStringLiteral("CODIGO_BEM"), QString::fromUtf8("Código"));
    grdBens->AddColumn(QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição"));

    // Each value field that prices the line recomputes it when left.
    for (TDBEdit *e : {DBEditICMS, DBEditIPI, DBEditDiferido, DBEditAliquotaPIS, DBEditAliquotaCOFINS})
        e->OnExit = [this](TObject *) {
            if (v_nota_complementar != 1)
                Recalcula();
        };
    DBEditQuantidade->OnEnter = [this](TObject *) { old_quantidade = Campo("QUANTIDADE")->AsFloat(); };
    DBEditPeso->OnEnter = [this](TObject *) { old_peso = Campo("PESO")->AsFloat(); };
    DBEditValorUnitario->OnEnter = [this](TObject *) { old_unitario = Campo("VALOR_UNITARIO")->AsFloat(); };
    DBEditQuantidade->OnExit = [this](TObject *) {
        new_quantidade = Campo("QUANTIDADE")->AsFloat();
        Recalcula();
        CalculaISS();
        CalculaValorDesoneracao();
    };
    // The unit price and the total: each recomputes the line from itself; with neither quantity
    // nor weight the other field opens for typing.
    auto semQuantidade = [this] { return Campo("QUANTIDADE")->AsFloat() == 0 && Campo("PESO")->AsFloat() == 0; };
    DBEditValorUnitario->OnExit = [this, semQuantidade](TObject *) {
        new_unitario = Campo("VALOR_UNITARIO")->AsFloat();
        if (EmEdicao()) {
            Valor_Total();
            CalculaISS();
            CalculaValorDesoneracao();
        }
        if (semQuantidade())
            DBEditValorTotal->SetReadOnly(false);
    };
    DBEditValorTotal->OnExit = [this, semQuantidade](TObject *) {
        if (EmEdicao()) {
            Valor_Unitario();
            CalculaISS();
            CalculaValorDesoneracao();
        }
        if (semQuantidade())
            DBEditValorUnitario->SetReadOnly(false);
    };
    DBEditPeso->OnExit = [this](TObject *) {
        new_peso = Campo("PESO")->AsFloat();
        Recalcula();
        CalculaValorDesoneracao();
    };
    DBEditReducao->OnExit = [this](TObject *) {
        const double antes = m_reducaoAnterior;
        if (v_nota_complementar != 1)
            Recalcula();
        const double agora = Campo("REDUCAO_BASE_ICMS")->AsFloat();
        if (agora != antes) {
            CalculaDesoneracaoBeneficioFiscal();
            m_reducaoAnterior = agora > 0 ? agora : 0;
        }
    };
    DBEditReducao->OnEnter = [this](TObject *) {
        const double r = Campo("REDUCAO_BASE_ICMS")->AsFloat();
        m_reducaoAnterior = r > 0 ? r : 0;
    };
    DBEditaliqdeson->OnExit = [this](TObject *) { CalculaValorDesoneracao(); };
    DBEditSituacao->OnEnter = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoEnter);
    DBEditSituacao->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoExit);
    DBEditSituacaoIPI->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoIPIExit);
    DBEditSituacaoPIS->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoPISExit);
    // The situations of the taxes' tabs are looked up as those of the complement are: a "..."
    // beside each box (F3 in the box), the box and its button in the box's cell (the boxes are
    // narrower than their column).
    auto botaoJunto = [](QWidget *pai, QGridLayout *grade, TDBEdit *campo, const char *nome) {
        int l = 0, c = 0, rs = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(campo), &l, &c, &rs, &cs);
        grade->removeWidget(campo);
        auto *celula = new QWidget(pai);
        celula->setObjectName(QStringLiteral("cel%1").arg(campo->objectName()));
        auto *h = new QHBoxLayout(celula);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        auto *b = new TSpeedButton(celula, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        campo->setParent(celula);
        h->addWidget(campo);
        h->addWidget(b);
        // As wide as the box and its button: the column keeps the width of its other boxes.
        celula->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        grade->addWidget(celula, l, c, Qt::AlignLeft);
        campo->SetLookupButton(b);
        return b;
    };
    botaoJunto(tsImpostos, t, DBEditSituacao, "b_SituacaoICMS")->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton8Click);
    botaoJunto(tsImpostos, t, DBEditSituacaoIPI, "b_SituacaoIPI")->OnClick =
        Handler(this, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton9Click);
    botaoJunto(TabSheet2, pc, DBEditSituacaoPIS, "b_SituacaoPIS")->OnClick = [this](TObject *) {
        PesquisaSituacao(DBEditSituacaoPIS,
                         QStringLiteral("SELECT codigo_situacao_pis_cofins AS \"Situação Tributária\", descricao AS \"Descrição\" "
                                        "FROM erp_fis.situacao_tributaria_pis_cofins WHERE operacao = 'S' "
                                        "ORDER BY codigo_situacao_pis_cofins"),
                         "SITUACAO_TRIBUTARIA_PIS", &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoPISExit);
    };
    // A discount field left with 0 or more decides the pair (0 clears both); a negative value
    // changes nothing.
    auto desconto = [this](const char *campo, const char *outro, const char *qual) {
        if (Campo(campo)->AsFloat() < 0)
            return;
        campoDesconto = QString::fromLatin1(qual);
        if (!EmEdicao())
            return;
        if (Campo(campo)->AsFloat() == 0)
            Campo(outro)->SetAsFloat(0);
        Recalcula();
        CalculaValorDesoneracao();
    };
    DBEditDescontoPercentual->OnExit = [desconto](TObject *) { desconto("DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "PERC"); };
    DBEditDescontoValor->OnExit = [desconto](TObject *) { desconto("DESCONTO_VALOR", "DESCONTO_PERCENTUAL", "VALOR"); };
    DBEdit9->OnEnter = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit9Enter);
    DBEdit9->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit9Exit);
    b_produto->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::b_produtoClick);
    AdrockDBRadioGroup1->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::AdrockDBRadioGroup1Click);
    DBEdit15->OnEnter = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit15Enter);
    DBEdit15->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit15Exit);
    b_NaturezaOperacao->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick);
    btnCalculoDifal1->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnCalculoDifal1Click);
    btnAlmoxarifadoEstoque->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnAlmoxarifadoEstoqueClick);
    edtAlmoxarifado->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::edtAlmoxarifadoExit);
    B_AdicionaAdiantamento->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::B_AdicionaAdiantamentoClick);
    B_ExcluiAdiantamento->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::B_ExcluiAdiantamentoClick);
    MontaPaginasImpostos();
    MontaPaginaComplemento();
    // The service tax of an electronic service invoice: the rate typed, base and amount computed.
    TabSheetNFSE = new TTabSheet(PageControl1, QStringLiteral("TabSheetNFSE"));
    TabSheetNFSE->SetCaption(QStringLiteral("ISS"));
    {
        auto *n = new QGridLayout(TabSheetNFSE);
        DBEditBaseISS = edit(TabSheetNFSE, n, "DBEditBaseISS", "ISS", "Alíquota ISS", 80);
        DBEditBaseCalculoISS = edit(TabSheetNFSE, n, "DBEditBaseCalculoISS", "BASE_CALCULO_ISS", "Base Cálculo ISS");
        DBEditValorISS = edit(TabSheetNFSE, n, "DBEditValorISS", "VALOR_ISS", "Valor ISS");
        n->setRowStretch(n->rowCount(), 1);
        n->setColumnStretch(3, 1);
        DBEditBaseCalculoISS->SetEnabled(false);
        DBEditValorISS->SetEnabled(false);
    }
    DBEditBaseISS->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEditBaseISSExit);
    FirstTabField = DBEdit9;
    resize(720, 700);
}

TF_Nota_Avulsa_Detalhe_Item::~TF_Nota_Avulsa_Detalhe_Item()
{
    grdBens->SetDataSource(nullptr);
    grdNotaEntrada->SetDataSource(nullptr);
    grdNotaSaida->SetDataSource(nullptr);
}

TField *TF_Nota_Avulsa_Detalhe_Item::Campo(const char *nome) const
{
    return NotaDetalhe->Q_Item_Servico.FieldByName(QString::fromLatin1(nome));
}

TField *TF_Nota_Avulsa_Detalhe_Item::CampoNota(const char *nome) const
{
    return NotaDetalhe->Lista->Q_Nota_Saida.FieldByName(QString::fromLatin1(nome));
}

bool TF_Nota_Avulsa_Detalhe_Item::EmEdicao() const
{
    const TDataSetState s = NotaDetalhe->Q_Item_Servico.State();
    return s == dsEdit || s == dsInsert;
}

void TF_Nota_Avulsa_Detalhe_Item::FormShow(TObject *Sender)
{
    metodo_pis_cofins = RetornaConfiguracao(QStringLiteral("metodo_pis_cofins")).toString();
    vicmsDiferidoGrupoICMS = 0;
    V_aliquota_ICMS = 0;
    CarregaParametrosBasePisCofins();
    V_PossuiResolucaoSefaz_33 = 0;
    V_CodigoTipoTributacao = 0;
    V_AliquotaBeneficioFiscal = 0;
    V_ReducaoBeneficioFiscal = 0;
    V_Diferimento = 0;
    V_CodigoTipoReducao = 0;
    V_CodigoSituacaoTributaria.clear();
    V_CodigoAjusteIcmsDesonerado.clear();
    TF_DetailGrid2::FormShow(Sender);
    campoDesconto.clear();
    v_base_cheia = 0;
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
    c.ParamByName("C")->SetAsVariant(CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
    c.Open();
    v_lancar_item_valor_total = 0;
    v_nota_complementar = 0;
    nota_servico_eletronica = 0;
    v_controle_patrimonial = 0;
    operacao_controle_patrimonial.clear();
    v_operacao.clear();
    auto inteiro = [&c](const char *n) {
        TField *f = c.FindField(QString::fromLatin1(n));
        return f ? f->AsInteger() : 0;
    };
    if (!c.IsEmpty()) {
        v_lancar_item_valor_total = inteiro("LANCAR_ITEM_VALOR_TOTAL") != 0 ? 1 : 0;
        v_nota_complementar = inteiro("NOTA_COMPLEMENTO");
        nota_servico_eletronica = inteiro("NOTA_SERVICO_ELETRONICA");
        if (inteiro("CONTROLE_PATRIMONIAL") == 1 && nota_servico_eletronica == 0) {
            v_controle_patrimonial = 1;
            if (TField *f = c.FindField(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL")))
                operacao_controle_patrimonial = f->AsString();
        }
        v_operacao = c.FieldByName("OPERACAO")->AsString();
    }
    {
        TQuery cfg;
        cfg.SQL.SetText(QStringLiteral("SELECT codigo_pais_empresa, moeda_nacional FROM erp.config_erp LIMIT 1"));
        cfg.Open();
        m_codigoPais = cfg.IsEmpty() ? 0 : cfg.Fields[0]->AsInteger();
        m_moedaNacional = cfg.IsEmpty() ? 0 : cfg.Fields[1]->AsInteger();
    }
    const bool estrangeiro = m_codigoPais == 5860;
    ConfiguraAbasIVA(estrangeiro);
    // A complementary invoice (not an electronic service one) is typed on the complement page.
    const bool complemento = !estrangeiro && v_nota_complementar == 1 && nota_servico_eletronica == 0;
    const bool servicoEletronico = !estrangeiro && nota_servico_eletronica != 0;
    TabSheetNFSE->SetTabVisible(servicoEletronico);
    if (!estrangeiro) {
        MostraPaginasImpostos(!complemento && !servicoEletronico, complemento);
        if (complemento)
            pcImpostosComplemento->SetActivePage(tsICMS);
        tsPatrimonio->SetTabVisible(v_controle_patrimonial == 1);
        tsBaixa->SetTabVisible(operacao_controle_patrimonial == QLatin1String("B")
                               || operacao_controle_patrimonial == QLatin1String("T"));
        tsLocalizacao->SetTabVisible(operacao_controle_patrimonial != QLatin1String("B"));
        if (operacao_controle_patrimonial == QLatin1String("T"))
            pcPatrimonio->SetActivePageIndex(0);
    }
    // Launched by unit price or by total: the other field is computed.
    DBEditValorUnitario->SetReadOnly(v_lancar_item_valor_total == 1);
    DBEditValorTotal->SetReadOnly(v_lancar_item_valor_total != 1);
    ExibeCamposDesoneracao();
    const bool servico = Campo("TIPO")->AsString() == QLatin1String("S");
    Label15->setText(servico ? QString::fromUtf8("Serviço") : QStringLiteral("Produto"));
    DBEdit9->SetDataField(servico ? QStringLiteral("CODIGO_MATERIAL") : QStringLiteral("CODIGO_PRODUTO"));
    AdrockDBRadioGroup1->SetEnabled(nota_servico_eletronica != 1);
    if (nota_servico_eletronica == 1 && EmEdicao() && !servico)
        Campo("TIPO")->SetAsString(QStringLiteral("S"));
    // Computed values; the situation rules open those a complementary line types.
    for (TDBEdit *e : {DBEdit19, DBEdit20, DBEdit37, DBEdit39, DBEdit31, DBEdit33, DBEdit34, DBEdit36, edtBaseCalculo, edtValorImposto})
        e->SetEnabled(false);
    VerificaSituacaoLinha();
    AbreBens();
    ConfiguraAbaExportacao();
    PageControl1->SetActivePage(estrangeiro          ? tsIVA
                                : servicoEletronico ? TabSheetNFSE
                                : complemento       ? TabSheetComplemento
                                                    : tsImpostos);
    HabilitaAbaDifal();
    Q_ImpostosNotaComplemento.Close();
    Q_ImpostosNotaComplemento.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
        ->SetAsVariant(CampoNota("ID_NOTA_FISCAL_REFERENCIA")->AsVariant());
    CarregaSituacaoICMS();
    situacaoTributariaICMSAnterior = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    const double r = Campo("REDUCAO_BASE_ICMS")->AsFloat();
    m_reducaoAnterior = r > 0 ? r : 0;
    CarregaBeneficioFiscalICMS();
    V_PossuiResolucaoSefaz_33 = Campo("POSSUI_RESOLUCAO_ICMS_SEFAZ")->AsInteger();
    old_produto = Campo("CODIGO_PRODUTO")->AsString();
    old_cfop = Campo("CODIGO_NATUREZA_OPERACAO")->AsString();
}

void TF_Nota_Avulsa_Detalhe_Item::MostraCampo(QWidget *campo)
{
    if (!campo)
        return;
    for (QWidget *w = campo->parentWidget(); w; w = w->parentWidget())
        if (auto *pagina = qobject_cast<TTabSheet *>(w))
            PageControl1->SetActivePage(pagina);
    if (auto *c = dynamic_cast<TControlBase *>(campo); c && c->CanFocus())
        c->SetFocus();
}

namespace {

// The ICMS substitution of a line whose product's ICMS group has a margin (MVA) for the client's
// region and the invoice's category: the base and tax computed from the line's own values
// (Convênio ICMS 142/2018 cl. 13), the margin adjusted in an operation with another state. Without
// a margin the line keeps what was typed.
void SubstituicaoPelaMargem(TDataSet &linha, const nota_avulsa::TLinha &l, const QString &produto, qint64 cliente,
                            const QVariant &categoria, const QString &ufEmpresa, const QString &ufCliente)
{
    if (produto.trimmed().isEmpty())
        return;
    TQuery g;
    g.SQL.SetText(QStringLiteral(
        "SELECT i.margem_substituicao, coalesce(i.reducao_substituicao, 0), coalesce(i.aliquota_icms_interna, 0) "
        "FROM erp_ven.produto p JOIN erp_ven.item_grupo_icms i ON i.sequencial_grupo_icms = p.sequencial_grupo_icms "
        "WHERE p.codigo_produto = :P AND i.codigo_regiao_uf = :REGIAO AND i.sequencial_categoria_pedido = :CATEGORIA "
        "ORDER BY i.sequencial_item_grupo_icms LIMIT 1"));
    g.ParamByName("P")->SetAsString(produto.trimmed());
    g.ParamByName("REGIAO")->SetAsString(RegiaoUFCliente(cliente));
    g.ParamByName("CATEGORIA")->SetAsVariant(categoria);
    g.Open();
    if (g.IsEmpty() || g.Fields[0]->IsNull())
        return;
    nota_avulsa::TIcmsSt s;
    s.valor = l.valorTotal;
    s.ipi = l.ipiValor;
    s.ipiNaBase = true;  // the IPI is part of the substitution's base (cl. 13 I)
    s.despesas = l.despesasAcessorias;
    s.frete = l.frete;
    s.mva = g.Fields[0]->AsFloat();
    s.reducaoSt = g.Fields[1]->AsFloat();
    s.aliquotaInterna = g.Fields[2]->AsFloat();
    s.aliquotaInterestadual = ufEmpresa.trimmed() != ufCliente.trimmed() ? l.icms : 0;
    s.icmsProprio = l.valorIcms;
    nota_avulsa::CalculaIcmsSt(s);
    linha.FieldByName(QStringLiteral("BASE_CALCULO_ICMS_ST"))->SetAsFloat(s.base);
    linha.FieldByName(QStringLiteral("ALIQUOTA_ICMS_ST"))->SetAsFloat(s.aliquotaInterna);
    linha.FieldByName(QStringLiteral("REDUCAO_BASE_ICMS_ST"))->SetAsFloat(s.reducaoSt);
    linha.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->SetAsFloat(s.valorSt);
}

}  // namespace

void TF_Nota_Avulsa_Detalhe_Item::Valor_Total()
{
    using namespace nota_avulsa;
    TDataSet *d = &NotaDetalhe->Q_Item_Servico;
    if (d->State() != dsEdit && d->State() != dsInsert)
        return;
    auto F = [d](const char *n) { return d->FieldByName(QString::fromLatin1(n)); };
    TQuery &nota = NotaDetalhe->Lista->Q_Nota_Saida;
    TLinha l;
    l.ramoAtividade = nota.FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString();
    l.unidade = F("CODIGO_UNIDADE_MEDIDA")->AsString();
    l.quantidade = F("QUANTIDADE")->AsFloat();
    l.peso = F("PESO")->AsFloat();
    l.valorUnitario = F("VALOR_UNITARIO")->AsFloat();
    l.campoDesconto = campoDesconto;
    l.descontoPercentual = F("DESCONTO_PERCENTUAL")->AsFloat();
    l.descontoValor = F("DESCONTO_VALOR")->AsFloat();
    l.totalProdutosNota = valorTotalProdutosNota;
    l.despesasNota = nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->AsFloat();
    l.notaComCupom = !nota.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->IsNull();
    l.notaComplementar = v_nota_complementar == 1;
    l.ipi = F("IPI")->AsFloat();
    l.ipiValor = F("IPI_VALOR")->AsFloat();
    l.frete = NotaDetalhe->FreteCobrado() > 0 ? F("VALOR_FRETE")->AsFloat() : 0;
    {
        const PerfilDestinatario p = Q_Entidade();
        l.ipiNaBaseIcms = IpiNaBaseIcms(F("CODIGO_NATUREZA_OPERACAO")->AsInteger(), p.indicador, p.consumidorFinal);
    }
    l.icms = F("ICMS")->AsFloat();
    l.reducaoBaseIcms = F("REDUCAO_BASE_ICMS")->AsFloat();
    l.icmsDiferido = F("ICMS_DIFERIDO")->AsFloat();
    l.ivaIncluso = tsIVA->TabVisible();
    l.casasPais = CasasValorPais(m_codigoPais, nota.FieldByName(QStringLiteral("CODIGO_INDICE"))->AsInteger(), m_moedaNacional);
    l.aliquotaPis = F("ALIQUOTA_PERCENTUAL_PIS")->AsFloat();
    l.aliquotaCofins = F("ALIQUOTA_PERCENTUAL_COFINS")->AsFloat();
    l.valorTotal = F("VALOR_TOTAL")->AsFloat();
    l.baseCalculoIcms = F("BASE_CALCULO_ICMS")->AsFloat();
    l.valorIcms = F("VALOR_ICMS_NFE")->AsFloat();
    l.valorCombatePobreza = F("VALOR_COMBATE_POBREZA")->AsFloat();
    // What a complementary line keeps as typed (the computation leaves these alone there).
    l.baseCalculoIpi = F("BASE_CALCULO_IPI")->AsFloat();
    l.baseCalculoPis = F("BASE_CALCULO_PIS")->AsFloat();
    l.valorPis = F("VALOR_PIS_NFE")->AsFloat();
    l.baseCalculoCofins = F("BASE_CALCULO_COFINS")->AsFloat();
    l.valorCofins = F("VALOR_COFINS_NFE")->AsFloat();
    // The ICMS group's own PIS/COFINS base rules when it makes that exception, else the company's.
    const bool grupo = v_grupo_icms_possui_excecao_base_pis_cofins == 1;
    l.deduzIcmsPis = (grupo ? v_grupo_icms_deduz_icms_base_pis : v_empresa_deduz_icms_pis) == 1;
    l.deduzFecpPis = (grupo ? v_grupo_icms_deduz_fecp_base_pis : v_empresa_deduz_fecp_base_pis) == 1;
    l.deduzIcmsCofins = (grupo ? v_grupo_icms_deduz_icms_base_cofins : v_empresa_deduz_icms_cofins) == 1;
    l.deduzFecpCofins = (grupo ? v_grupo_icms_deduz_fecp_base_cofins : v_empresa_deduz_fecp_base_cofins) == 1;
    l.quantidadeMudou = new_quantidade != old_quantidade || new_peso != old_peso || new_unitario != old_unitario;
    l.baseDestino = F("BASE_CALCULO_ICMS_UF_DESTINO")->AsFloat();
    l.aliquotaInternaDestino = F("ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat();
    l.percentualCombatePobreza = F("PERCENTUAL_COMBATE_POBREZA")->AsFloat();
    const bool refazDestino = !l.notaComplementar && l.quantidadeMudou && (l.baseDestino > 0 || l.aliquotaInternaDestino > 0);
    if (refazDestino) {
        const PerfilDestinatario p = Q_Entidade();
        l.contribuinteConsumidorFinal = p.indicador == 1 && p.consumidorFinal;
    }
    CalculaValorTotal(l);
    if (refazDestino) {
        F("BASE_CALCULO_ICMS_UF_DESTINO")->SetAsFloat(l.baseDestino);
        if (l.contribuinteConsumidorFinal) {
            F("ALIQ_ICMS_INTERNA_UF_DESTINO")->SetAsFloat(l.aliquotaInternaDestino);
            F("PERCENTUAL_COMBATE_POBREZA")->SetAsFloat(l.percentualCombatePobreza);
        }
    }
    v_base_cheia = l.baseCheia;
    F("VALOR_TOTAL")->SetAsFloat(l.valorTotal);
    F("DESCONTO_PERCENTUAL")->SetAsFloat(l.descontoPercentual);
    F("DESCONTO_VALOR")->SetAsFloat(l.descontoValor);
    F("DESPESAS_ACESSORIAS")->SetAsFloat(l.despesasAcessorias);
    F("IPI_VALOR")->SetAsFloat(l.ipiValor);
    F("BASE_CALCULO_IPI")->SetAsFloat(l.baseCalculoIpi);
    F("VALOR_IPI_NFE")->SetAsFloat(l.ipiValor);
    F("BASE_CALCULO_ICMS")->SetAsFloat(l.baseCalculoIcms);
    F("VALOR_ICMS_NFE")->SetAsFloat(l.valorIcms);
    F("BASE_CALCULO_PIS")->SetAsFloat(l.baseCalculoPis);
    F("VALOR_PIS_NFE")->SetAsFloat(l.valorPis);
    F("BASE_CALCULO_COFINS")->SetAsFloat(l.baseCalculoCofins);
    F("VALOR_COFINS_NFE")->SetAsFloat(l.valorCofins);
    if (!l.notaComplementar && F("TIPO")->AsString() != QLatin1String("S"))
        SubstituicaoPelaMargem(*d, l, F("CODIGO_PRODUTO")->AsString(), nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt(),
                               nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsVariant(),
                               nota.FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(),
                               nota.FieldByName(QStringLiteral("ESTADO_CLIENTE"))->AsString());
    valorTotalProdutosNota = 0;
}

void TF_Nota_Avulsa_Detalhe_Item::RecalculaLinhaRateada()
{
    const QString campo = campoDesconto;
    const double q = new_quantidade, p = new_peso, u = new_unitario;
    campoDesconto = QStringLiteral("VALOR");
    new_quantidade = old_quantidade;
    new_peso = old_peso;
    new_unitario = old_unitario;
    valorTotalProdutosNota = CampoNota("TOTAL_PRODUTOS")->AsFloat();
    CarregaParametrosBasePisCofins();
    Valor_Total();
    campoDesconto = campo;
    new_quantidade = q;
    new_peso = p;
    new_unitario = u;
}

// ---- export ---------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::ConfiguraAbaExportacao()
{
    TabSheetExport->SetTabVisible(false);
    if (RetornaConfiguracao(QStringLiteral("utiliza_exportacao")).toInt() != 0)
        return;
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT coalesce(venda_exportacao_indireta, 0), coalesce(venda_exportacao_lote, 0), sub_operacao "
                                 "FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
    c.ParamByName("C")->SetAsVariant(CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
    c.Open();
    if (c.IsEmpty() || c.Fields[2]->AsString() != QLatin1String("EXP"))
        return;
    TabSheetExport->SetTabVisible(true);
    const bool indireta = c.Fields[0]->AsInteger() == 1, lote = c.Fields[1]->AsInteger() == 1;
    pgExportacao->setVisible(indireta || lote);
    tbNotaEntrada->SetTabVisible(indireta);
    tbNotaSaidaRef->SetTabVisible(lote);
    if (indireta || lote)
        AbreExportacao();
}

void TF_Nota_Avulsa_Detalhe_Item::AbreExportacao()
{
    for (TQuery *q : {&Q_ItemExportacao, &Q_ItemExportacaoSaida}) {
        q->Close();
        q->ParamByName("sequencial_item_nota_servico")->SetAsLargeInt(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->AsLargeInt());
        q->Open();
    }
}

void TF_Nota_Avulsa_Detalhe_Item::btnAddNFRemessaLoteClick(TObject *)
{
    GravaEMantemEdicao();
    F_NotaAvulsaDetalheItemExportacaoRemessa->NovoRegistro(&Q_ItemExportacaoSaida);
    AbreExportacao();
}

void TF_Nota_Avulsa_Detalhe_Item::btnAlterarSaidaRefClick(TObject *)
{
    if (Q_ItemExportacaoSaida.IsEmpty())
        return;
    GravaEMantemEdicao();
    F_NotaAvulsaDetalheItemExportacaoRemessa->AlteraRegistro(&Q_ItemExportacaoSaida);
    AbreExportacao();
}

void TF_Nota_Avulsa_Detalhe_Item::btnExcluirRemessaLoteClick(TObject *)
{
    if (Q_ItemExportacaoSaida.IsEmpty())
        return;
    GravaEMantemEdicao();
    F_NotaAvulsaDetalheItemExportacaoRemessa->ExcluiRegistro(&Q_ItemExportacaoSaida, true, mrNone);
    AbreExportacao();
}

void TF_Nota_Avulsa_Detalhe_Item::ValidaQuantidadeExportada()
{
    if (!TabSheetExport->TabVisible() || !pgExportacao->isVisibleTo(TabSheetExport))
        return;
    const bool kg = Campo("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG");
    TField *campo = Campo(kg ? "PESO" : "QUANTIDADE");
    const double quantidade = campo->AsFloat();
    TQuery t;
    t.SQL.SetText(QStringLiteral("SELECT coalesce(round(sum(quantidade_exportada), 3), 0) FROM erp_mat.item_nota_exportacao "
                                 "WHERE sequencial_item_nota_servico = :I"));
    t.ParamByName("I")->SetAsLargeInt(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->AsLargeInt());
    t.Open();
    const double totalItem = t.Fields[0]->AsFloat();
    const double diferenca = RoundTo(totalItem - quantidade, -6);
    if (diferenca == 0)
        return;
    MessageDlg(QString::fromUtf8("Atenção! Na aba exportação, a quantidade informada que será exportada está %1 que a quantidade "
                                 "do item da Nota! Quantidade exportada:")
                       .arg(diferenca > 0 ? QStringLiteral("maior") : QStringLiteral("menor"))
                   + FloatToStr(totalItem) + QStringLiteral(", Quantidade do item:") + FloatToStr(quantidade)
                   + QStringLiteral(".  Por Favor verifique!"),
               mtError, {mbOK});
    Abort();
}

void TF_Nota_Avulsa_Detalhe_Item::GravaEMantemEdicao()
{
    TQuery &itens = NotaDetalhe->Q_Item_Servico;
    if (itens.State() != dsEdit && itens.State() != dsInsert)
        return;
    const qint64 item = Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->AsLargeInt();
    MainTable = &itens;
    Grava();
    itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), item);
    itens.Edit();
}

void TF_Nota_Avulsa_Detalhe_Item::btnincluiNEEXPClick(TObject *)
{
    GravaEMantemEdicao();
    F_Nota_Avulsa_Detalhe_item_exportacao->NovoRegistro(&Q_ItemExportacao);
    AbreExportacao();
}

void TF_Nota_Avulsa_Detalhe_Item::btnAlteraItemExpClick(TObject *)
{
    if (Q_ItemExportacao.IsEmpty())
        return;
    GravaEMantemEdicao();
    F_Nota_Avulsa_Detalhe_item_exportacao->AlteraRegistro(&Q_ItemExportacao);
    AbreExportacao();
}

void TF_Nota_Avulsa_Detalhe_Item::btnexcluiItemExpClick(TObject *)
{
    if (Q_ItemExportacao.IsEmpty())
        return;
    GravaEMantemEdicao();
    F_Nota_Avulsa_Detalhe_item_exportacao->ExcluiRegistro(&Q_ItemExportacao, true, mrNone);
    AbreExportacao();
}

void TF_Nota_Avulsa_Detalhe_Item::B_GravaClick(TObject *Sender)
{
    // A situation with substitution and base reduction needs the ST reduction of the complement.
    if (DBEdit42->Enabled() && TabSheetComplemento->TabVisible() && Campo("REDUCAO_BASE_ICMS_ST")->AsFloat() <= 0) {
        MessageDlg(QString::fromUtf8("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS Selecionada."),
                   mtInformation, {mbOK});
        Abort();
    }
    ValidaQuantidadeExportada();
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Nota_Avulsa_Detalhe_Item::B_NovoClick(TObject *Sender)
{
    ValidaQuantidadeExportada();
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Nota_Avulsa_Detalhe_Item::FormClose(TObject *Sender, TCloseAction &Action)
{
    try {
        ValidaQuantidadeExportada();
    } catch (const EAbort &) {
        Action = caNone;  // the line's exported quantities must match before it is left
        return;
    }
    TF_DetailGrid2::FormClose(Sender, Action);
}
