// The incoming-invoice editor's tab "Itens": the items with their save rules (checked before an
// item is written), adding, modifying and deleting them, ticking them and finding one by its code
// or name.
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ConferenciaEditor.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DetalheNotaRotinas.h"
#include "DistribuicaoCustoEditor.h"
#include "ExtCtrls.h"
#include "RateioNota.h"
#include "StdCtrls.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Impostos.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_NotaEntradaRotinas.h"

#include <QBoxLayout>

using namespace erp::incoming;
using namespace notaentrada::detalhe;

namespace {

// Item columns: the name the editor uses and the column of erp_mat.item_entrada it is kept in.
struct ColunaItem {
    const char *campo;
    const char *coluna;
};
const ColunaItem kColunasItem[] = {
    {"SEQUENCIAL_NOTA_ENTRADA", "sequencial_nota_entrada"}, {"CODIGO_MATERIAL", "codigo_material"},
    {"CODIGO_ALMOXARIFADO", "codigo_almoxarifado"}, {"QUANTIDADE", "quantidade"}, {"QUANTIDADE_UND", "quantidade_und"},
    {"QUANTIDADE_CONVERSAO", "quantidade_conversao"}, {"QUANTIDADE_CAIXA", "quantidade_caixa"},
    {"UNIDADE_ENTRADA", "unidade_entrada"}, {"VALOR_UNITARIO_ITEM", "valor_unitario_item"},
    {"VALOR_MERCADORIA", "valor_mercadoria"}, {"VALOR_TOTAL", "valor_total"},
    {"PERCENTUAL_DESCONTO_ITEM", "percentual_desconto_item"}, {"VALOR_DESCONTO_ITEM", "valor_desconto_item"},
    {"DESCONTO_NOTA", "desconto_nota"}, {"ACRESCIMO_NOTA", "acrescimo_nota"}, {"DESPESAS_ACESSORIAS", "despesas_acessorias"},
    {"VALOR_FRETE", "valor_frete"}, {"VALOR_UNITARIO", "valor_unitario"},
    {"CODIGO_NATUREZA_OPERACAO", "codigo_operacao"}, {"CODIGO_SITUACAO_TRIBUTARIA", "situacao_tributaria"},
    {"BASE_CALCULO_ICMS", "base_calculo_icms"}, {"ICMS", "aliquota_icms_nfe"}, {"REDUCAO_ICMS", "reducao_icms"},
    {"VALOR_ICMS_NFE", "valor_icms_nfe"}, {"ICMS_DIFERIDO", "icms_diferido"},
    {"BASE_CALCULO_ICMS_ST", "base_calculo_icms_st"}, {"ALIQUOTA_ICMS_ST", "aliquota_icms_st"},
    {"VALOR_ICMS_ST", "valor_icms_st"}, {"VALOR_ICMS_ST_RETIDO", "valor_icms_st_retido"},
    {"SITUACAO_TRIBUTARIA_IPI", "situacao_tributaria_ipi"}, {"BASE_CALCULO_IPI", "base_calculo_ipi"},
    {"IPI", "aliquota_ipi_nfe"}, {"VALOR_IPI_NFE", "valor_ipi_nfe"}, {"VALOR_IPI", "valor_ipi"},
    {"SITUACAO_TRIBUTARIA_PIS", "situacao_tributaria_pis"}, {"BASE_CALCULO_PIS", "base_calculo_pis"},
    {"ALIQUOTA_PERCENTUAL_PIS", "aliquota_percentual_pis"}, {"VALOR_PIS_NFE", "valor_pis_nfe"},
    {"SITUACAO_TRIBUTARIA_COFINS", "situacao_tributaria_cofins"}, {"BASE_CALCULO_COFINS", "base_calculo_cofins"},
    {"ALIQUOTA_PERCENTUAL_COFINS", "aliquota_percentual_cofins"}, {"VALOR_COFINS_NFE", "valor_cofins_nfe"},
    {"ALIQUOTA_PIS", "aliquota_pis"}, {"ALIQUOTA_COFINS", "aliquota_cofins"}, {"CREDITA_ICMS", "credita_icms"},
    {"CREDITA_IPI", "credita_ipi"}, {"CREDITA_PIS", "credita_pis"}, {"CREDITA_COFINS", "credita_cofins"},
    {"CODIGO_BASE_CREDITO", "codigo_base_credito"}, {"CODIGO_TIPO_CREDITO", "codigo_tipo_credito"},
    {"DESTACA_IPI_BASE_CALCULO_ICMS", "destaca_ipi_base_calculo_icms"},
    {"NAO_CONSIDERA_DESCONTO", "nao_considera_desconto"}, {"TRIBUTACAO_ALTERADA_MANUAL", "tributacao_alterada_manual"},
    {"VALOR_ISS", "valor_iss"}, {"ALIQUOTA_ISS", "aliquota_iss"}, {"BASE_CALCULO_ISS", "base_calculo_iss"},
    {"APLICACAO_DIRETA", "aplicacao_direta"}, {"OPERACAO_ST_DIEF", "operacao_st_dief"},
    {"SEQUENCIAL_NOTA_SAIDA", "sequencial_nota_saida"}, {"SELECIONADO", "selecionado"},
    {"VALOR_ICMS_DESTACADO_NFE", "valor_icms_destacado_nfe"}, {"DIFERENCIAL_ALIQUOTA", "diferencial_aliquota"},
    {"ALIQUOTA_ICMS_INTERNO", "aliquota_icms_interno"}, {"UF_DESEMBARACO", "uf_desembaraco"},
    {"IMPRIME_OBS_LIVROS", "imprime_obs_livros"}, {"VALOR_IMPOSTO_IMPORTACAO", "valor_imposto_importacao"},
    {"DETALHES", "detalhes"},
    {"ALIQUOTA_REDUCAO_ICMS_ST", "aliquota_reducao_icms_st"}, {"MARGEM_ICMS_ST", "margem_icms_st"},
    {"FORMATO_ICMS_ST_RETIDO", "formato_icms_st_retido"},
    {"BASE_CALCULO_ICMS_ST_RETIDO", "base_calculo_icms_st_retido"}, {"ALIQUOTA_ICMS_ST_RETIDO", "aliquota_icms_st_retido"},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", "aliquota_red_icms_st_retido"}, {"CODIGO_BEM", "codigo_bem"},
    {"CODIGO_MARCA_BEM", "codigo_marca_bem"}, {"ID_MARCA_BEM", "id_marca_bem"}, {"CODIGO_MODELO_BEM", "codigo_modelo_bem"},
    {"ID_MODELO_BEM", "id_modelo_bem"}, {"ID_CATEGORIA_BEM", "id_categoria_bem"}, {"CALCULAR_DEPRECIACAO", "calcular_depreciacao"},
    {"GERAR_CIAP_BEM", "gerar_ciap_bem"}, {"VALOR_BASE_CIAP_BEM", "valor_base_ciap_bem"},
    {"VALOR_ORIGINAL_CIAP_BEM", "valor_original_ciap_bem"}, {"NUMERO_PARCELA_CIAP_BEM", "numero_parcela_ciap_bem"},
    {"CODIGO_BEM_INICIAL", "codigo_bem_inicial"}, {"ID_BEM", "id_bem"}, {"DESCRICAO_BEM", "descricao_bem"},
    {"COMPLEMENTO_BEM", "complemento_bem"}, {"NUMERO_SERIE_BEM", "numero_serie_bem"},
    {"VALOR_BASE_DEPRECIACAO_BEM", "valor_base_depreciacao_bem"}, {"VIDA_UTIL_BEM", "vida_util_bem"},
    {"TAXA_DEPRECIACAO_BEM", "taxa_depreciacao_bem"}, {"VALOR_DEPRECIACAO_ACUMULADA", "valor_depreciacao_acumulada"},
    {"CODIGO_OBJETO_CUSTO_BEM", "codigo_objeto_custo_bem"}, {"ID_LOCAL_BEM", "id_local_bem"},
    {"RESPONSAVEL_BEM", "responsavel_bem"}, {"OBSERVACAO_LOCAL_BEM", "observacao_local_bem"}, {"ID_AGREGADO", "id_agregado"},
    {"IMPRIME_OBS_CST_ICMS_NOTA", "imprime_obs_cst_icms_nota"}, {"IMPRIME_OBS_ALIQUOTA_ICMS", "imprime_obs_aliquota_icms"},
    {"IMPRIME_OBS_ALIQUOTA_REDUCAO", "imprime_obs_aliquota_reducao"},
    {"IMPRIME_OBS_BASE_CALCULO_ICMS", "imprime_obs_base_calculo_icms"}, {"IMPRIME_OBS_VALOR_ICMS", "imprime_obs_valor_icms"},
    {"TIPO_DI", "tipo_di"}, {"NUMERO_DI", "numero_di"}, {"DATA_REGISTRO_DI", "data_registro_di"},
    {"ID_ENTIDADE_EXPORTADOR", "id_entidade_exportador"}, {"LOCAL_DESEMBARACO", "local_desembaraco"},
    {"DATA_DESEMBARACO", "data_desembaraco"}, {"BASE_CALCULO_IMPORTACAO", "base_calculo_importacao"},
    {"DESPESAS_ADUANEIRAS", "despesas_aduaneiras"}, {"IOF", "iof"}, {"IMPORT_TIPO_INTERMEDIADOR", "import_tipo_intermediador"},
    {"IMPORT_ID_ENTIDADE_INTER", "import_id_entidade_inter"},
    // What the item editor adds.
    {"CODIGO_EMPRESA", "codigo_empresa"}, {"CODIGO_UNIDADE_MEDIDA", "codigo_unidade_medida"},
    {"ID_CLASSIFICACAO_FISCAL", "id_classificacao_fiscal"}, {"UTILIZA_LOTE_VALIDADE", "utiliza_lote_validade"},
    {"UTILIZACAO", "utilizacao"}, {"CODIGO_MATERIAL_FORNECEDOR", "codigo_material_fornecedor"},
    {"CREDITA_ICMS_ST", "credita_icms_st"}, {"CREDITA_DIFERENCIAL_ALIQUOTA", "credita_diferencial_aliquota"},
    {"ID_PARAMETRO_IMP_ENT_ICMS", "id_parametro_imp_ent_icms"},
    {"ID_PARAMETRO_IMP_ENT_IPI", "id_parametro_imp_ent_ipi"},
    {"ID_PARAMETRO_IMP_ENT_PISCOFINS", "id_parametro_imp_ent_piscofins"},
    {"CODIGO_TIPO_TRIBUTACAO", "codigo_tipo_tributacao"}, {"ALIQUOTA_ESTADO_ORIGEM", "aliquota_estado_origem"},
    {"VALOR_DIFERENCIAL_ALIQUOTA", "valor_diferencial_aliquota"},
    {"LIBERADO_VALOR_ICMS_NFE", "liberado_valor_icms_nfe"}, {"LIBERADO_VALOR_IPI_NFE", "liberado_valor_ipi_nfe"},
    {"LIBERADO_VALOR_PIS_NFE", "liberado_valor_pis_nfe"}, {"LIBERADO_VALOR_COFINS_NFE", "liberado_valor_cofins_nfe"},
    {"LIBERADO_VALOR_ISS", "liberado_valor_iss"}, {"PREV_POSSUI_CONTRIBUICAO", "prev_possui_contribuicao"},
    {"CODIGO_TIPO_IMPOSTO", "codigo_tipo_imposto"}, {"CODIGO_TIPO_SERVICO", "codigo_tipo_servico"},
    {"TOTAL_PRODUTOS_NOTA", "total_produtos_nota"}, {"DESCONTOS_NOTA", "descontos_nota"},
    {"DESPESAS_ACESSORIAS_NOTA", "despesas_acessorias_nota"}, {"FRETE_NOTA", "frete_nota"},
    {"FORMA_CALCULO_DIFAL", "forma_calculo_difal"}, {"BASE_DIFERENCIAL_ALIQUOTA", "base_diferencial_aliquota"},
    {"LIBERA_BASE_DIF_ALIQUOTA", "libera_base_dif_aliquota"}, {"PREV_BASE_CALCULO", "prev_base_calculo"},
    {"PREV_ALIQUOTA", "prev_aliquota"}, {"PREV_RETENCAO_PRINCIPAL", "prev_retencao_principal"},
    {"LIBERA_RETENCAO_PRINCIPAL", "libera_retencao_principal"},
    {"PREV_RETENCAO_SUBCONTRATADO", "prev_retencao_subcontratado"},
    {"PREV_VALOR_PROCESSO_PRINCIPAL", "prev_valor_processo_principal"},
    {"PREV_TOTAL_PRINCIPAL", "prev_total_principal"}, {"PREV_BASE_15_ANOS", "prev_base_15_anos"},
    {"PREV_BASE_20_ANOS", "prev_base_20_anos"}, {"PREV_BASE_25_ANOS", "prev_base_25_anos"},
    {"PREV_ALIQUOTA_15_ANOS", "prev_aliquota_15_anos"}, {"PREV_ALIQUOTA_20_ANOS", "prev_aliquota_20_anos"},
    {"PREV_ALIQUOTA_25_ANOS", "prev_aliquota_25_anos"}, {"PREV_RETENCAO_ADICIONAL", "prev_retencao_adicional"},
    {"LIBERA_RETENCAO_ADICIONAL", "libera_retencao_adicional"},
    {"PREV_VALOR_PROCESSO_ADICIONAL", "prev_valor_processo_adicional"},
    {"PREV_TOTAL_ADICIONAL", "prev_total_adicional"}, {"PREV_TOTAL_GERAL", "prev_total_geral"},
    {"NUMERO_ACDRAW", "numero_acdraw"},
    {"DIFAL_BASE_ICMS_DESTINO", "difal_base_icms_destino"},
    {"DIFAL_ALIQUOTA_ICMS_DESTINO", "difal_aliquota_icms_destino"},
    {"DIFAL_PERCENTUAL_PARTILHA", "difal_percentual_partilha"},
    {"DIFAL_ALIQUOTA_REDUCAO_DESTINO", "difal_aliquota_reducao_destino"},
    {"DIFAL_ALIQUOTA_INTERESTADUAL", "difal_aliquota_interestadual"},
    {"DIFAL_VALOR_ICMS_INICIO", "difal_valor_icms_inicio"}, {"DIFAL_VALOR_ICMS_DESTINO", "difal_valor_icms_destino"},
    {"DIFAL_PERCENTUAL_POBREZA", "difal_percentual_pobreza"},
    {"DIFAL_VALOR_COMBATE_POBREZA", "difal_valor_combate_pobreza"},
    {"TPVIA_TRANSPORTE_INTERMEDIARIO", "tpvia_transporte_intermediario"},
    {"IMPORT_VALOR_ADICIONAL_RENOV", "import_valor_adicional_renov"},
    {"ALIQUOTA_DESONERACAO", "aliquota_desoneracao"}, {"VALOR_DESONERACAO", "valor_desoneracao"},
    {"LIBERA_VALOR_DESONERACAO1", "libera_valor_desoneracao1"},
    {"IVA_INCISO", "iva_inciso"}, {"IVA_CAIXA", "iva_caixa"},
    {"MOTIVO_DESONERACAO_ICMS", "motivo_desoneracao_icms"}, {"COD_AJUSTE_ICMS_DESONERADO", "cod_ajuste_icms_desonerado"},
    {"POSSUI_RESOLUCAO_ICMS_SEFAZ", "possui_resolucao_icms_sefaz"},
};

QString SqlItens()
{
    QStringList colunas;
    for (const ColunaItem &c : kColunasItem)
        colunas << QStringLiteral("i.%1 AS %2").arg(QLatin1String(c.coluna), QString::fromLatin1(c.campo).toLower());
    return QStringLiteral("SELECT i.sequencial_item_entrada, %1, m.descricao AS nome_material, a.descricao AS nome_almoxarifado,\n"
                          "       NULL::varchar(100) AS descricao_base_credito, NULL::varchar(100) AS descricao_tipo_credito,\n"
                          // The item's tax pages: the PIS/COFINS situation's own base rules, the
                          // observed situation's name and the remittance the item returns.
                          "       coalesce(sp.possui_excecao_base_pis_cofins, 0) AS possui_excecao_base_pis_cofins,\n"
                          "       coalesce(sp.deduz_icms_base_pis, 0) AS deduz_icms_base_pis,\n"
                          "       coalesce(sp.deduz_icms_base_cofins, 0) AS deduz_icms_base_cofins,\n"
                          "       coalesce(sp.deduz_fecp_base_pis, 0) AS deduz_fecp_base_pis,\n"
                          "       coalesce(sp.deduz_fecp_base_cofins, 0) AS deduz_fecp_base_cofins,\n"
                          "       so.descricao AS desc_cst_obs_icms, ns.nota_saida AS nota_remessa\n"
                          "  FROM erp_mat.item_entrada i\n"
                          "  LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
                          "  LEFT JOIN erp_mat.almoxarifado a ON a.codigo_almoxarifado = i.codigo_almoxarifado\n"
                          "  LEFT JOIN erp_fis.situacao_tributaria_pis_cofins sp ON sp.codigo_situacao_pis_cofins = i.situacao_tributaria_pis\n"
                          "  LEFT JOIN erp_fis.situacao_tributaria so ON so.codigo_situacao_tributaria = i.imprime_obs_cst_icms_nota\n"
                          "  LEFT JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
                          " WHERE i.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
                          " ORDER BY i.sequencial_item_entrada")
        .arg(colunas.join(QStringLiteral(", ")));
}

QString InsereItem()
{
    QStringList colunas{QStringLiteral("sequencial_item_entrada")}, valores{QStringLiteral(":SEQUENCIAL_ITEM_ENTRADA")};
    for (const ColunaItem &c : kColunasItem) {
        colunas << QLatin1String(c.coluna);
        valores << QStringLiteral(":") + QLatin1String(c.campo);
    }
    return QStringLiteral("INSERT INTO erp_mat.item_entrada (%1) VALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString AlteraItem()
{
    QStringList sets;
    for (const ColunaItem &c : kColunasItem)
        sets << QStringLiteral("%1 = :%2").arg(QLatin1String(c.coluna), QLatin1String(c.campo));
    return QStringLiteral("UPDATE erp_mat.item_entrada SET %1 WHERE sequencial_item_entrada = :OLD_SEQUENCIAL_ITEM_ENTRADA")
        .arg(sets.join(QStringLiteral(", ")));
}

}  // namespace

// The tab "Itens": its buttons, the search box, the items' grid and the current item's taxes.
void TF_Nota_Entrada_Detalhe_Novo::CriaAbaItens()
{
    auto *v = new QVBoxLayout(TabSheetItens);
    auto *botoes = new QHBoxLayout;
    BotaoNaBarra(b_add_item, TabSheetItens, botoes, "b_add_item", "Adiciona", "Adiciona registro ");
    BotaoNaBarra(b_modifica_item, TabSheetItens, botoes, "b_modifica_item", "Modifica", "Modifica registro ");
    BotaoNaBarra(b_exclui_item, TabSheetItens, botoes, "b_exclui_item", "Exclui", "Exclui registro ");
    BotaoNaBarra(b_MarcarTodos, TabSheetItens, botoes, "b_MarcarTodos", "Selecionar Todos", "Selecionar Todos");
    BotaoNaBarra(b_DesmarcarTodos, TabSheetItens, botoes, "b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos");
    botoes->addStretch();
    // Incremental search of an item by its code or its name.
    botoes->addWidget(new TLabel(TabSheetItens, QString(), QStringLiteral("Pesquisar por")));
    cbCampoPesq = new TComboBox(TabSheetItens, QStringLiteral("cbCampoPesq"));
    cbCampoPesq->Items->Add(QStringLiteral("Código"));
    cbCampoPesq->Items->Add(QStringLiteral("Descrição"));
    cbCampoPesq->SetItemIndex(0);
    edtPesq = new TEdit(TabSheetItens, QStringLiteral("edtPesq"));
    edtPesq->setMinimumWidth(160);
    botoes->addWidget(cbCampoPesq);
    botoes->addWidget(edtPesq);
    cbCampoPesq->OnChange = [this](TObject *) {
        edtPesq->SetText(QString());
        if (edtPesq->isVisible() && edtPesq->isEnabled())
            edtPesq->SetFocus();
    };
    edtPesq->OnChange = [this](TObject *) { edtPesqChange(); };
    v->addLayout(botoes);
    Q_Item_Entrada.SetName(QStringLiteral("Q_Item_Entrada"));
    Q_Item_Entrada.SQL.SetText(SqlItens());
    Q_Item_Entrada.SetCachedUpdates(true);
    Upd_Item_Entrada.InsertSQL.SetText(InsereItem());
    Upd_Item_Entrada.ModifySQL.SetText(AlteraItem());
    Upd_Item_Entrada.DeleteSQL.SetText(
        QStringLiteral("DELETE FROM erp_mat.item_entrada WHERE sequencial_item_entrada = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
    Q_Item_Entrada.SetUpdateObject(&Upd_Item_Entrada);
    DS_Item_Entrada.SetDataSet(&Q_Item_Entrada);
    Q_Item_Entrada.BeforePost = [this](TDataSet *ds) { Q_Item_EntradaBeforePost(ds); };
    Q_Item_Entrada.AfterPost = [this](TDataSet *ds) { Q_Item_EntradaAfterPost(ds); };
    Q_Item_Entrada.OnNewRecord = [this](TDataSet *ds) { Q_Item_EntradaAfterInsert(ds); };
    Q_Item_Entrada.BeforeInsert = [this](TDataSet *) { vSelecao = false; };
    Q_Item_Entrada.BeforeEdit = [this](TDataSet *) { vSelecao = false; };
    Q_Item_Entrada.AfterOpen = [this](TDataSet *) {
        auto formato = [&](const char *campo, const char *f) {
            if (TField *x = Q_Item_Entrada.FindField(QString::fromLatin1(campo)))
                x->SetDisplayFormat(QString::fromLatin1(f));
        };
        for (const char *c : {"VALOR_TOTAL", "VALOR_MERCADORIA", "DESCONTO_NOTA", "DESPESAS_ACESSORIAS", "BASE_CALCULO_ICMS",
                              "VALOR_ICMS_NFE", "VALOR_IPI_NFE", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
            formato(c, "###,###,##0.00");
        formato("QUANTIDADE_UND", ",0.0000");
        formato("VALOR_UNITARIO", "###,##0.0000000");
        formato("VALOR_UNITARIO_ITEM", ",0.0000000");
        // An item's value follows its quantity and unit value.
        for (const char *c : {"QUANTIDADE_UND", "VALOR_UNITARIO_ITEM"})
            Q_Item_Entrada.FieldByName(QString::fromLatin1(c))->OnChange = [this](TField *) {
                const Currency valor = Currency::fromDouble(
                    std::round(Q_Item_Entrada.FieldByName(QStringLiteral("QUANTIDADE_UND"))->AsFloat() *
                               Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_UNITARIO_ITEM"))->AsFloat() * 100.0) /
                    100.0);
                Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_MERCADORIA"))->SetAsCurrency(valor);
                Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsCurrency(valor);
            };
    };
    view_ItensEntrada = new TDBGrid(TabSheetItens, QStringLiteral("view_ItensEntrada"));
    view_ItensEntrada->SetDataSource(&DS_Item_Entrada);
    const std::pair<const char *, const char *> colunas[] = {
        {"SELECIONADO", "Sel."}, {"CODIGO_MATERIAL", "Código"}, {"CODIGO_MATERIAL_FORNECEDOR", "Cód. Fabricante"},
        {"NOME_MATERIAL", "Nome"}, {"CODIGO_ALMOXARIFADO", "Almox."}, {"NOTA_REMESSA", "Nota Remessa"},
        {"QUANTIDADE_UND", "Quantidade"}, {"UNIDADE_ENTRADA", "Unidade"},
        {"VALOR_UNITARIO_ITEM", "Valor Unitário"}, {"VALOR_TOTAL", "Total"}, {"DESCONTO_NOTA", "Desconto"},
        {"DESPESAS_ACESSORIAS", "Acréscimo"}, {"VALOR_UNITARIO", "Custo Médio"}, {"CODIGO_NATUREZA_OPERACAO", "CFOP"},
        {"CODIGO_SITUACAO_TRIBUTARIA", "CST ICMS"}, {"BASE_CALCULO_ICMS", "Base ICMS"}, {"ICMS", "Alíq. ICMS"},
        {"VALOR_ICMS_NFE", "Valor ICMS"}, {"BASE_CALCULO_ICMS_ST", "Base ST"}, {"ALIQUOTA_ICMS_ST", "Alíq. ST"},
        {"VALOR_ICMS_ST", "Valor ST"}, {"SITUACAO_TRIBUTARIA_IPI", "CST IPI"}, {"BASE_CALCULO_IPI", "Base IPI"},
        {"IPI", "Alíq. IPI"}, {"VALOR_IPI_NFE", "Valor IPI"}, {"BASE_DIFERENCIAL_ALIQUOTA", "Base DIFAL"},
        {"VALOR_DIFERENCIAL_ALIQUOTA", "Valor DIFAL"}, {"SITUACAO_TRIBUTARIA_PIS", "CST PIS/COFINS"},
        {"BASE_CALCULO_PIS", "Base PIS"}, {"ALIQUOTA_PERCENTUAL_PIS", "Alíq. PIS"}, {"VALOR_PIS_NFE", "Valor PIS"},
        {"SITUACAO_TRIBUTARIA_COFINS", "CST COFINS"}, {"BASE_CALCULO_COFINS", "Base COFINS"},
        {"ALIQUOTA_PERCENTUAL_COFINS", "Alíq. COFINS"}, {"VALOR_COFINS_NFE", "Valor COFINS"}};
    for (const auto &[campo, titulo] : colunas)
        view_ItensEntrada->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    // The selection is a tick box storing 1 ticked and 0 not.
    TColumn *selecao = view_ItensEntrada->ColumnByFieldName(QStringLiteral("SELECIONADO"));
    selecao->CheckBox = true;
    selecao->ValueChecked = QStringLiteral("1");
    selecao->ValueUnchecked = QStringLiteral("0");
    v->addWidget(view_ItensEntrada, 1);
    // The item's tax fields the shared tax checks read and switch, until the item's own
    // screen holds them (not shown).
    auto *campos = new TPanel(TabSheetItens, QStringLiteral("pnCamposItem"));
    campos->SetVisible(false);
    auto campoItem = [&](TDBEdit *&e, const char *campo) {
        e = new TDBEdit(campos, QStringLiteral("DBEdit_Item_") + QString::fromLatin1(campo));
        e->SetDataSource(&DS_Item_Entrada);
        e->SetDataField(QString::fromLatin1(campo));
    };
    campoItem(DBEdit_ItemICMS, "ICMS");
    campoItem(DBEdit_ItemValorICMS, "VALOR_ICMS_NFE");
    campoItem(DBEdit_ItemIPI, "IPI");
    campoItem(DBEdit_ItemValorIPI, "VALOR_IPI_NFE");
    campoItem(DBEdit_ItemAliquotaPIS, "ALIQUOTA_PERCENTUAL_PIS");
    campoItem(DBEdit_ItemValorPIS, "VALOR_PIS_NFE");
    campoItem(DBEdit_ItemAliquotaCOFINS, "ALIQUOTA_PERCENTUAL_COFINS");
    campoItem(DBEdit_ItemValorCOFINS, "VALOR_COFINS_NFE");
    for (auto [t, campo] : {std::pair{&DBText_ItemBaseCredito, "DESCRICAO_BASE_CREDITO"},
                            std::pair{&DBText_ItemTipoCredito, "DESCRICAO_TIPO_CREDITO"}}) {
        *t = new TDBText(campos, QString::fromLatin1(campo));
        (*t)->SetDataSource(&DS_Item_Entrada);
        (*t)->SetDataField(QString::fromLatin1(campo));
    }
    b_add_item->OnClick = [this](TObject *s) { b_add_itemClick(s); };
    b_modifica_item->OnClick = [this](TObject *s) { b_modifica_itemClick(s); };
    b_exclui_item->OnClick = [this](TObject *s) { b_exclui_itemClick(s); };
    b_MarcarTodos->OnClick = [this](TObject *) { MarcaDesmarcaItens(1); };
    b_DesmarcarTodos->OnClick = [this](TObject *) { MarcaDesmarcaItens(0); };
    view_ItensEntrada->OnDblClick = [this](TObject *s) { b_modifica_itemClick(s); };
}

void TF_Nota_Entrada_Detalhe_Novo::AbreItens()
{
    vSelecao = true;
    Q_Item_Entrada.Close();
    Q_Item_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
    Q_Item_Entrada.Open();
    vSelecao = false;
}

bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() { return DistribuicaoCusto->Verifica_RateioItem(); }

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterInsert(TDataSet *DataSet)
{
    auto i = [&](const char *c) { return DataSet->FieldByName(QString::fromLatin1(c)); };
    TQuery cat;
    cat.SQL.SetText(QStringLiteral("SELECT credita_icms, credita_ipi, credita_diferencial_aliquota FROM erp_mat.categoria_nota_entrada "
                                   "WHERE sequencial_categoria_entrada = :C"));
    cat.ParamByName(QStringLiteral("C"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    i("CREDITA_ICMS")->SetAsInteger(cat.IsEmpty() ? 1 : cat.Fields[0]->AsInteger());
    i("CREDITA_IPI")->SetAsInteger(cat.IsEmpty() ? 0 : cat.Fields[1]->AsInteger());
    i("CREDITA_PIS")->SetAsInteger(0);
    i("CREDITA_COFINS")->SetAsInteger(0);
    i("SEQUENCIAL_NOTA_ENTRADA")->SetAsLargeInt(Chave());
    i("SEQUENCIAL_ITEM_ENTRADA")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_item_entrada")));
    for (const char *c : {"VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA",
                          "APLICACAO_DIRETA", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS",
                          "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE",
                          "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_ISS", "ALIQUOTA_ISS",
                          "BASE_CALCULO_ISS", "DESTACA_IPI_BASE_CALCULO_ICMS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO",
                          "IMPRIME_OBS_LIVROS", "NAO_CONSIDERA_DESCONTO", "ICMS_DIFERIDO", "VALOR_ICMS_DESTACADO_NFE",
                          "SELECIONADO"})
        i(c)->SetAsInteger(0);
    // CFOP and ICMS situation of the previous item.
    TQuery ant;
    ant.SQL.SetText(QStringLiteral("SELECT codigo_operacao, situacao_tributaria FROM erp_mat.item_entrada "
                                   "WHERE sequencial_nota_entrada = :N ORDER BY sequencial_item_entrada DESC LIMIT 1"));
    ant.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    ant.Open();
    if (!ant.IsEmpty()) {
        if (!ant.Fields[0]->IsNull())
            i("CODIGO_NATUREZA_OPERACAO")->SetAsString(ant.Fields[0]->AsString());
        if (!ant.Fields[1]->IsNull())
            i("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(ant.Fields[1]->AsString());
    }
    if (H("IMPORTACAO")->AsInteger() == 1)
        i("TIPO_DI")->SetAsInteger(0);  // "Declaração de Importação"
    i("SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("70"));
    i("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(QStringLiteral("70"));
    const bool paraguai = Lista->Q_ConfigErp.Active() &&
                          Lista->Q_ConfigErp.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860;
    if (paraguai || (H("CODIGO_PAIS")->AsInteger() != 55 && !paraguai))
        i("SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("003"));
}

QString TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(qint64 codigo_almoxarifado, qint64 codigo_empresa,
                                                         qint64 codigo_material)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1707*/ a.descricao AS nome, a.codigo_almoxarifado, e.ativo "
                                 "FROM erp_mat.v_almoxarifado a JOIN erp_mat.estoque e ON e.codigo_almoxarifado = a.codigo_almoxarifado "
                                 "WHERE a.codigo_empresa = :E AND e.codigo_material = :M AND a.codigo_almoxarifado = :A"));
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(codigo_empresa);
    q.ParamByName(QStringLiteral("M"))->SetAsLargeInt(codigo_material);
    q.ParamByName(QStringLiteral("A"))->SetAsLargeInt(codigo_almoxarifado);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: O almoxarifado %1 não pertence a empresa %2, ou não pertence ao material %3! Por "
                                  "favor, verifique! ")
                       .arg(codigo_almoxarifado)
                       .arg(codigo_empresa)
                       .arg(codigo_material),
                   mtError, {mbOK});
        return {};
    }
    if (q.FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Almoxarifado %1 desativado para o Material %2! Verifique o cadastro de "
                                  "Materiais!")
                       .arg(codigo_almoxarifado)
                       .arg(codigo_material),
                   mtError, {mbOK});
        return {};
    }
    return q.FieldByName(QStringLiteral("NOME"))->AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost(TDataSet *DataSet)
{
    auto i = [&](const char *c) { return DataSet->FieldByName(QString::fromLatin1(c)); };
    // 1. A change of the selection box alone, the select-all loop, or no material: no rule.
    TField *sel = i("SELECIONADO");
    m_somenteSelecao = DataSet->State() == dsEdit && !sel->IsNull() && sel->Value() != sel->OldValue();
    if (m_somenteSelecao || vSelecao || i("CODIGO_MATERIAL")->IsNull())
        return;
    TQuery cat;
    cat.SQL.SetText(QStringLiteral("SELECT * FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"));
    cat.ParamByName(QStringLiteral("C"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    auto c = [&](const char *n) { return cat.IsEmpty() ? 0 : cat.FieldByName(QString::fromLatin1(n))->AsInteger(); };
    // 2. Stock quantity.
    if (i("QUANTIDADE_UND")->AsFloat() <= 0 && (Estoque != 0 || obriga_ordem_compra != 0 || contrato_despesa != 0) &&
        c("NOTA_COMPLEMENTO") == 0 && c("NOTA_TRANSFERENCIA_ICMS") == 0)
        RecusaItem(QStringLiteral("Quantidade de estoque deve ser maior que ZERO!\r\nVerifique a quantidade de compra ou o fator "
                                  "de conversão(Cadastro do Material) da unidade de medida informada!"));
    // 3. Brazilian invoices: the tax checks the item editor shares, with the value test on.
    if (H("CODIGO_PAIS")->AsInteger() == 55) {
        const qint64 cfop = i("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed().toLongLong();
        if (!ImportacaoAutomatica && !ValidaCFOPEntrada(cfop))
            Abort();
        if (i("ICMS_DIFERIDO")->AsFloat() > 100)
            RecusaItem(QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"));
        if (i("ICMS_DIFERIDO")->AsFloat() < 0)
            RecusaItem(QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor "
                                      "verifique!"));
        // An item without PIS/COFINS credit codes has nothing of them to check.
        if (!i("CODIGO_BASE_CREDITO")->IsNull() &&
            !ValidaBaseCreditoPISCOFINS(*DBText_ItemBaseCredito, cfop, i("CODIGO_BASE_CREDITO")->AsLargeInt()))
            Abort();
        if (!i("CODIGO_TIPO_CREDITO")->IsNull() &&
            !ValidaTipoCreditoPISCOFINS(*DBText_ItemTipoCredito, cfop, i("CODIGO_TIPO_CREDITO")->AsLargeInt()))
            Abort();
        if (!ValidaSituacaoTributariaICMS(i("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), true, *DBEdit_ItemICMS,
                                          NFE_transferenciaICMS, *DBEdit_ItemValorICMS, nullptr,
                                          H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString(), 0))
            Abort();
        if (!ValidaSituacaoTributariaIPI(i("SITUACAO_TRIBUTARIA_IPI")->AsString(), true, *DBEdit_ItemIPI, *DBEdit_ItemValorIPI,
                                         nullptr))
            Abort();
        if (!ValidaSituacaoTributariaPISCOFINS(i("SITUACAO_TRIBUTARIA_PIS")->AsString(), true, *DBEdit_ItemAliquotaPIS,
                                               *DBEdit_ItemValorPIS, *DBEdit_ItemAliquotaCOFINS, *DBEdit_ItemValorCOFINS,
                                               nullptr, nullptr))
            Abort();
        if (!ValidaSituacaoPISCOFINSPessoaFisica(i("SITUACAO_TRIBUTARIA_PIS")->AsString(), H("CODIGO_FORNECEDOR")->AsLargeInt()))
            Abort();
    }
    // The CIAP instalments of an item that credits its asset's ICMS.
    if (!F_Item->validaSomaParcelaCIAPBem())
        Abort();
    // 6. Clearance state of an import.
    if (i("UF_DESEMBARACO")->AsString() == QLatin1String("EX"))
        RecusaItem(QStringLiteral("UF do desembaraço deve ser diferente de EX!"), mtWarning);
    // 7. Average unit cost, through the chain of complementary invoices.
    F_Item->Valor_Unitario();
    // 9. An item whose value is distributed to cost objects: the distribution must hold.
    if ((c("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") == 1 || i("APLICACAO_DIRETA")->AsInteger() == 1) && !Verifica_RateioItem())
        Abort();
    // 11. The import declaration of an imported item.
    if (c("IMPORTACAO") == 1)
        validaDadosImportacao();
    // 12. A negative cost.
    if (i("VALOR_UNITARIO")->AsFloat() < 0)
        RecusaItem(QStringLiteral("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto "
                                  "do item não está maior que o Total de Produtos/Serviços!"),
                   mtWarning);
    // 13.
    BeforePostItemEntrada();
    // 14. An item of an occurrence report's invoice is one of the report's products; its return
    // reason says whether the goods came back by weight loss.
    quebraPeso = 0;
    if (solicita_boletim_ocorrencia == 1) {
        TQuery bo;
        bo.SQL.SetText(QStringLiteral(
            "SELECT coalesce(m.quebra_peso, 0) FROM erp_ven.boletim_ocorrencia_dev b\n"
            "  JOIN erp_ven.boletim_ocorrencia_dev_item bi ON bi.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev\n"
            "  JOIN erp_ven.produto p ON p.sequencial_produto = bi.sequencial_produto AND p.codigo_material = :MATERIAL\n"
            "  LEFT JOIN erp_ven.motivo_devolucao_venda m ON m.codigo_motivo_devolucao_venda = b.codigo_motivo_devolucao_venda\n"
            " WHERE b.id_boletim_ocorrencia_dev = :BOLETIM LIMIT 1"));
        bo.ParamByName(QStringLiteral("MATERIAL"))->SetAsVariant(i("CODIGO_MATERIAL")->Value());
        bo.ParamByName(QStringLiteral("BOLETIM"))->SetAsVariant(H("ID_BOLETIM_OCORRENCIA_DEV")->Value());
        bo.Open();
        if (bo.IsEmpty())
            RecusaItem(QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! "));
        quebraPeso = bo.Fields[0]->AsInteger();
    }
    // 15. The original value of an asset's ICMS credit (CIAP).
    if (i("GERAR_CIAP_BEM")->AsInteger() != 1) {
        if (i("VALOR_ORIGINAL_CIAP_BEM")->AsFloat() != 0 || i("VALOR_ORIGINAL_CIAP_BEM")->IsNull())
            i("VALOR_ORIGINAL_CIAP_BEM")->SetAsInteger(0);
    } else if (c("CONTROLE_PATRIMONIAL") == 1) {
        const QString operacao = cat.FieldByName(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"))->AsString();
        if (operacao == QLatin1String("A") || operacao == QLatin1String("R")) {
            i("VALOR_ORIGINAL_CIAP_BEM")->SetAsVariant(i("VALOR_BASE_CIAP_BEM")->Value());
        } else if (operacao == QLatin1String("T")) {
            if (Cur(i("VALOR_ORIGINAL_CIAP_BEM")) == Currency())
                RecusaItem(QStringLiteral("Por Favor Informe o Valor Original do CIAP!"));
            if (i("NUMERO_PARCELA_CIAP_BEM")->AsInteger() < 48 &&
                i("VALOR_BASE_CIAP_BEM")->AsFloat() >= i("VALOR_ORIGINAL_CIAP_BEM")->AsFloat()) {
                i("VALOR_ORIGINAL_CIAP_BEM")->SetAsInteger(0);
                RecusaItem(QStringLiteral("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade "
                                          "de Parcelas é menor que 48. Por Favor Verifique!"));
            }
        }
    }
    // 16. The supplier's ICMS printed in the books' observation.
    if (i("IMPRIME_OBS_LIVROS")->AsInteger() == 1 &&
        (i("IMPRIME_OBS_CST_ICMS_NOTA")->IsNull() || i("IMPRIME_OBS_ALIQUOTA_ICMS")->IsNull() ||
         i("IMPRIME_OBS_ALIQUOTA_REDUCAO")->IsNull() || i("IMPRIME_OBS_BASE_CALCULO_ICMS")->IsNull() ||
         i("IMPRIME_OBS_VALOR_ICMS")->IsNull()))
        RecusaNota(QStringLiteral("Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos "
                                  "referente ao ICMS da nota do fornecedor!"));
    // 17. Boxes or pieces of an item counted by the box.
    if (quebraPeso == 0 && utilizaQuantidadeCaixa == 1) {
        const bool aplica =
            vInformarQtdeAuxMovEstoque != 1 ||
            !Valor(QStringLiteral("SELECT 1 FROM erp_ven.boletim_ocorrencia_dev_item bi JOIN erp_ven.item_pedido ip "
                                  "ON ip.sequencial_item_pedido = bi.sequencial_item_pedido "
                                  "WHERE bi.id_boletim_ocorrencia_dev = :B AND ip.modo_embarque = 'L' LIMIT 1"),
                   {{QStringLiteral("B"), H("ID_BOLETIM_OCORRENCIA_DEV")->Value()}}).isNull();
        if (aplica && i("QUANTIDADE_CAIXA")->AsFloat() <= 0)
            RecusaNota(solicita_boletim_ocorrencia == 1
                           ? QStringLiteral("Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da "
                                            "Devolução informado neste Item do B.O. não estiver configurado como Quebra de Peso! ")
                           : QStringLiteral("A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!"));
    }
    // 18. Warehouse.
    if (ValidaAlmoxarifado(i("CODIGO_ALMOXARIFADO")->AsLargeInt(), H("CODIGO_EMPRESA")->AsLargeInt(),
                           i("CODIGO_MATERIAL")->AsLargeInt())
            .isEmpty())
        Abort();
    // 19. An import on account of, or ordered by, another names its intermediary.
    if ((i("IMPORT_TIPO_INTERMEDIADOR")->AsInteger() == 2 || i("IMPORT_TIPO_INTERMEDIADOR")->AsInteger() == 3) &&
        i("IMPORT_ID_ENTIDADE_INTER")->IsNull())
        RecusaNota(QStringLiteral("Campo Intermediador não informado.(Aba Importação / Intermediador) \nPor favor, verifique!"),
                   mtWarning);
    // 20. Shipment note.
    if (vRealizaApontamentoRetornoNotaRemessa == 1) {
        if (i("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt() == 0)
            RecusaNota(QStringLiteral("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento "
                                  "de Retorno por Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota "
                                  "Remessa!"));
    } else if (!i("SEQUENCIAL_NOTA_SAIDA")->IsNull()) {
        i("SEQUENCIAL_NOTA_SAIDA")->Clear();
    }
    // 21. ST-DIEF operation of a changed CFOP.
    TField *cfop = i("CODIGO_NATUREZA_OPERACAO");
    TField *dief = i("OPERACAO_ST_DIEF");
    if (cfop->Value().toString() != cfop->OldValue().toString() && dief->Value() == dief->OldValue() && !cfop->IsNull())
        dief->SetAsVariant(RetornaOperacaoSTDief(QStringLiteral("'DE','FE'"),
                                                 i("VALOR_ICMS_ST")->AsFloat() + i("VALOR_ICMS_ST_RETIDO")->AsFloat(),
                                                 cfop->AsString().toInt()));
    // 22. ICMS situation with a reduced base.
    if (!i("CODIGO_SITUACAO_TRIBUTARIA")->IsNull()) {
        const QVariant reducao = Valor(QStringLiteral("SELECT coalesce(codigo_tipo_reducao, 0) FROM erp_fis.situacao_tributaria "
                                                      "WHERE codigo_situacao_tributaria = :S"),
                                       {{QStringLiteral("S"), i("CODIGO_SITUACAO_TRIBUTARIA")->AsString()}});
        if (reducao.isNull())
            RecusaItem(QStringLiteral("Código Situação Tributária ICMS inválido!"));
        if (reducao.toInt() > 0 && i("REDUCAO_ICMS")->AsFloat() == 0)
            RecusaItem(QStringLiteral("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a "
                                      "Aliquota de Redução."));
    }
    // 23. DIFAL on a double base.
    if (H("FORMA_CALCULO_DIFAL")->AsString() == QLatin1String("D") && i("DIFERENCIAL_ALIQUOTA")->AsFloat() > 0 &&
        i("ALIQUOTA_ICMS_INTERNO")->AsFloat() <= 0)
        RecusaItem(QStringLiteral("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente "
                                  "ao Diferencial de Alíquota."));
}

void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada()
{
    auto i = [&](const char *c) { return Q_Item_Entrada.FieldByName(QString::fromLatin1(c)); };
    // 1. Quantity in the stock unit.
    i("QUANTIDADE")->SetAsFloat(i("QUANTIDADE_UND")->AsFloat() > 0 ? i("QUANTIDADE_UND")->AsFloat()
                                                                    : i("QUANTIDADE_CONVERSAO")->AsFloat());
    TQuery cat;
    cat.SQL.SetText(QStringLiteral("SELECT coalesce(controle_patrimonial, 0) AS controle_patrimonial, "
                                   "coalesce(ressarcimento_st, 0) AS ressarcimento_st FROM erp_mat.categoria_nota_entrada "
                                   "WHERE sequencial_categoria_entrada = :C"));
    cat.ParamByName(QStringLiteral("C"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    // 3. The asset's brand and model by their codes.
    if (!i("CODIGO_MARCA_BEM")->IsNull())
        i("ID_MARCA_BEM")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fis.marca_bem"), QStringLiteral("id_marca_bem"),
                                                     QStringLiteral("codigo_marca_bem"), i("CODIGO_MARCA_BEM")->AsString()));
    if (!i("CODIGO_MODELO_BEM")->IsNull())
        i("ID_MODELO_BEM")->SetAsVariant(Valor(QStringLiteral("SELECT id_modelo_bem FROM erp_fis.modelo_bem WHERE codigo_modelo_bem = :M "
                                                              "AND id_marca_bem IS NOT DISTINCT FROM :MARCA::bigint"),
                                               {{QStringLiteral("M"), i("CODIGO_MODELO_BEM")->Value()},
                                                {QStringLiteral("MARCA"), i("ID_MARCA_BEM")->Value()}}));
    // 4. Asset control: depreciation by the asset's category; no CIAP base without CIAP.
    if (!cat.IsEmpty() && cat.FieldByName(QStringLiteral("CONTROLE_PATRIMONIAL"))->AsInteger() == 1) {
        if (!i("ID_CATEGORIA_BEM")->IsNull())
            i("CALCULAR_DEPRECIACAO")->SetAsVariant(Valor(QStringLiteral("SELECT calcular_depreciacao FROM erp_fis.categoria "
                                                                         "WHERE id_categoria = :C"),
                                                          {{QStringLiteral("C"), i("ID_CATEGORIA_BEM")->Value()}}));
        if (i("GERAR_CIAP_BEM")->AsInteger() == 0)
            i("VALOR_BASE_CIAP_BEM")->SetAsInteger(0);
    }
    // 5. ICMS substitution (not for a category of ST reimbursement).
    if (cat.IsEmpty() || cat.FieldByName(QStringLiteral("RESSARCIMENTO_ST"))->AsInteger() == 0) {
        auto vazio = [&](const char *c) { return i(c)->IsNull() || i(c)->AsFloat() == 0; };
        auto zera = [&](const char *c) {
            if (i(c)->IsNull() || i(c)->AsFloat() != 0)
                i(c)->SetAsInteger(0);
        };
        const bool comCredito =
            Valor(QStringLiteral("SELECT substituicao_tributaria FROM erp_fis.situacao_tributaria WHERE codigo_situacao_tributaria = :S"),
                  {{QStringLiteral("S"), i("CODIGO_SITUACAO_TRIBUTARIA")->AsString()}}).toInt() == 1;
        if (comCredito) {
            if (vazio("BASE_CALCULO_ICMS_ST"))
                RecusaNota(QStringLiteral("Informe Base Calculo ICMS ST "));
            if (vazio("ALIQUOTA_ICMS_ST"))
                RecusaNota(QStringLiteral("Informe Aliquota ICMS ST "));
            if (vazio("VALOR_ICMS_ST"))
                RecusaNota(QStringLiteral("Informe Valor ICMS ST "));
            if (!i("FORMATO_ICMS_ST_RETIDO")->IsNull())
                i("FORMATO_ICMS_ST_RETIDO")->Clear();
            for (const char *c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
                zera(c);
        } else {
            for (const char *c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
                zera(c);
            const QVariant formato = i("FORMATO_ICMS_ST_RETIDO")->Value();
            const int f = formato.isNull() ? 0 : formato.toInt();
            if (f == 2 || i("VALOR_ICMS_ST")->IsNull())
                zera("VALOR_ICMS_ST");
            if (i("VALOR_ICMS_ST")->AsFloat() > 0 && f != 1 && f != 2)
                RecusaNota(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é "
                                          "Obrigatório Informar o Formato!"));
            if (f == 2 && (vazio("BASE_CALCULO_ICMS_ST_RETIDO") || vazio("ALIQUOTA_ICMS_ST_RETIDO")))
                RecusaNota(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da "
                                          "Entrada no Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!"));
            if ((f == 1 || f == 2) && vazio("VALOR_ICMS_ST_RETIDO"))
                RecusaNota(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório "
                                          "Informar o valor de ICMS ST!"));
        }
    }
    // 6. PIS and COFINS travel together.
    i("SITUACAO_TRIBUTARIA_COFINS")->SetAsVariant(i("SITUACAO_TRIBUTARIA_PIS")->Value());
    // The presumed credit rates of the credited PIS and COFINS.
    i("ALIQUOTA_PIS")->SetAsFloat(i("CREDITA_PIS")->AsInteger() == 1 ? F_Item->BuscaAliquotaPisCofins(Q_Item_Entrada, 3) * 100 : 0);
    i("ALIQUOTA_COFINS")->SetAsFloat(i("CREDITA_COFINS")->AsInteger() == 1 ? F_Item->BuscaAliquotaPisCofins(Q_Item_Entrada, 4) * 100
                                                                        : 0);
    // 7.
    if (i("VALOR_ICMS_DESTACADO_NFE")->AsFloat() == 0)
        i("BASE_CALCULO_COFINS")->SetAsVariant(i("BASE_CALCULO_PIS")->Value());
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterPost(TDataSet *DataSet)
{
    auto i = [&](const char *c) { return DataSet->FieldByName(QString::fromLatin1(c)); };
    // A change of the selection alone writes nothing and regenerates nothing.
    if (vSelecao || m_somenteSelecao || i("CODIGO_MATERIAL")->IsNull())
        return;
    // The item is written now, whatever its value (an item without value would otherwise be lost).
    {
        TTransactionScope t(Q_Item_Entrada.Database());
        Q_Item_Entrada.ApplyUpdates();
        // Its assets are written with it: created for an item that has none yet, else brought up to date.
        if (Valor(QStringLiteral("SELECT 1 FROM erp_fis.bem WHERE sequencial_item_entrada = :I LIMIT 1"),
                  {{QStringLiteral("I"), i("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt()}}).isNull())
            F_Item->GerarBem();
        else
            F_Item->atualizaDadosBemPatrimonio();
        t.Commit();
    }
    Q_Item_Entrada.CommitUpdates();
    if (i("VALOR_UNITARIO_ITEM")->AsFloat() <= 0 || i("VALOR_MERCADORIA")->AsFloat() <= 0)
        return;
    // The invoice discount is the sum of the item discounts when they exist.
    F_Item->configurarCampoDesconto(0, 0, true);
    AtualizaValorNota();
    TravaDataEntrada();
    GeraTributacao();
    AtualizaValorNota();
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(TObject *)
{
    if (!b_add_item->Enabled())
        return;
    GravaMantendoEdicao();
    AbreItens();
    PageControl1->SetActivePage(TabSheetItens);
    F_Item->DBEdit11->SetEnabled(true);
    F_Item->b_almoxarifado->SetEnabled(true);
    Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(false);
    F_Item->b_fornecedor->SetEnabled(true);
    try {
        F_Item->NovoRegistro(&Q_Item_Entrada);
    } catch (...) {
        AbreItens();
        throw;
    }
    AbreItens();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(TObject *)
{
    if (!b_modifica_item->Enabled() || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty())
        return;
    const QVariant atual = Q_Item_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value();
    // A stored item keeps its material.
    F_Item->DBEdit11->SetEnabled(true);
    F_Item->b_almoxarifado->SetEnabled(true);
    Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(true);
    F_Item->b_fornecedor->SetEnabled(false);
    try {
        F_Item->AlteraRegistro(&Q_Item_Entrada);
    } catch (...) {
        Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(false);
        AbreItens();
        throw;
    }
    Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(false);
    AbreItens();
    Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), atual);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(TObject *)
{
    if (!b_exclui_item->Enabled() || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty())
        return;
    int selecionados = 0;
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next())
        selecionados += Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1 ? 1 : 0;
    if (H("IMPORTADA")->AsInteger() == 1 && selecionados != Q_Item_Entrada.RecordCount()) {
        MessageDlg(QStringLiteral("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é permitido excluir itens "
                                  "individuais quando a Nota Fiscal for importada por XML"),
                   mtWarning, {mbOK});
        return;
    }
    if (selecionados == 0) {
        MessageDlg(QStringLiteral("Não há ítens selecionados!"), mtInformation, {mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Deseja excluir todos os registros selecionados?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    view_ItensEntrada->setEnabled(false);
    try {
        Q_Item_Entrada.First();
        while (!Q_Item_Entrada.Eof()) {
            if (Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1) {
                Q_Item_Entrada.Next();
                continue;
            }
            vSelecao = false;
            const qint64 item = Q_Item_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsLargeInt();
            // The questions come first: nothing is locked while the clerk answers.
            TQuery p;
            p.SQL.SetText(QStringLiteral("SELECT * FROM erp_mat.pkg_item_entrada__pendencias_exclusao(:I)"));
            p.ParamByName(QStringLiteral("I"))->SetAsLargeInt(item);
            p.Open();
            if (p.FieldByName(QStringLiteral("ETIQUETAS_IMPRESSAS"))->AsInteger() > 0 &&
                MessageDlg(QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as "
                                          "etiquetas deverão ser substituídas!Deseja continuar?"),
                           mtConfirmation, {mbYes, mbNo}) != mrYes)
                break;
            if (p.FieldByName(QStringLiteral("AJUSTES_RECEPCAO"))->AsInteger() > 0 &&
                MessageDlg(QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será "
                                          "excluído também. Deseja Continuar?"),
                           mtConfirmation, {mbYes, mbNo}) != mrYes)
                break;
            // The item and what depends on it go together, or not at all.
            TTransactionScope t(Q_Item_Entrada.Database());
            Executa(QStringLiteral("SELECT erp_mat.pkg_item_entrada__exclui_dependentes(:I)"), {{QStringLiteral("I"), item}});
            Q_Item_Entrada.Delete();
            Q_Item_Entrada.ApplyUpdates();
            t.Commit();
            Q_Item_Entrada.CommitUpdates();
        }
    } catch (...) {
        view_ItensEntrada->setEnabled(true);
        throw;
    }
    view_ItensEntrada->setEnabled(true);
    // The invoice discount of item discounts is their sum again.
    if (!DBEdit_Descontos->isEnabled()) {
        const double descontos = Valor(QStringLiteral("SELECT coalesce(sum(valor_desconto_item), 0) FROM erp_mat.item_entrada "
                                                      "WHERE sequencial_nota_entrada = :N"),
                                       {{QStringLiteral("N"), Chave()}}).toDouble();
        EditaCabecalho();
        H("DESCONTOS")->SetAsFloat(descontos);
        DBEdit_Descontos->setEnabled(descontos == 0);
        DBEdit_Descontos->SetColor(descontos == 0 ? clWindow : clMenu);
    }
    if (Q_Item_Entrada.IsEmpty())
        ExcluiTitulosDifal(H("CODIGO_EMPRESA")->AsLargeInt(), Chave());
    GeraTributacao();
    habilitaDesabilitaCampos();
}

void TF_Nota_Entrada_Detalhe_Novo::MarcaDesmarcaItens(int valor)
{
    if (!Q_Item_Entrada.Active())
        return;
    const QVariant atual = Q_Item_Entrada.IsEmpty() ? QVariant()
                                                   : Q_Item_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value();
    view_ItensEntrada->setEnabled(false);
    vSelecao = true;
    try {
        for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
            Q_Item_Entrada.Edit();  // an edit clears the flag: it is set again for this post
            vSelecao = true;
            Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(valor);
            Q_Item_Entrada.Post();
        }
    } catch (...) {
        vSelecao = false;
        view_ItensEntrada->setEnabled(true);
        throw;
    }
    // The selection is the screen's: it is not written.
    Q_Item_Entrada.CommitUpdates();
    if (!atual.isNull())
        Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), atual);
    view_ItensEntrada->setEnabled(true);
    vSelecao = false;
}

bool TF_Nota_Entrada_Detalhe_Novo::ExisteItemComposto(qint64 sequencial_nota_entrada)
{
    return !Valor(QStringLiteral("SELECT 1 FROM erp_mat.item_entrada_composto c\n"
                                 "  JOIN erp_mat.item_entrada i ON i.sequencial_item_entrada = c.sequencial_item_entrada\n"
                                 "  JOIN erp_mat.material mi ON mi.codigo_material = i.codigo_material\n"
                                 "  JOIN erp_mat.material mc ON mc.codigo_material = c.codigo_material\n"
                                 " WHERE i.sequencial_nota_entrada = :N LIMIT 1"),
                  {{QStringLiteral("N"), sequencial_nota_entrada}})
                .isNull();
}

void TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao()
{
    TQuery &q = Q_Item_Entrada;
    auto vazio = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty(); };
    const struct {
        bool falta;
        const char *mensagem;
    } regras[] = {
        {q.FieldByName(QStringLiteral("TIPO_DI"))->IsNull(), "Para nota de importação é necessário informar o Tipo DI!"},
        {vazio("NUMERO_DI"), "Para nota de importação é necessário informar o Número DI!"},
        {vazio("DATA_REGISTRO_DI"), "Para nota de importação é necessário informar a Data Registro DI!"},
        {vazio("ID_ENTIDADE_EXPORTADOR"), "Código do exportador incorreto ou não informado!"},
        {vazio("UF_DESEMBARACO"), "Para nota de importação é necessário informar a UF Desembaraço!"},
        {vazio("LOCAL_DESEMBARACO"), "Para nota de importação é necessário informar o Local Desembaraço!"},
        {vazio("DATA_DESEMBARACO"), "Para nota de importação é necessário informar a Data Desembaraco!"},
        {q.FieldByName(QStringLiteral("BASE_CALCULO_IMPORTACAO"))->IsNull() ||
             q.FieldByName(QStringLiteral("BASE_CALCULO_IMPORTACAO"))->AsFloat() == 0,
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!"},
        {q.FieldByName(QStringLiteral("DESPESAS_ADUANEIRAS"))->IsNull(),
         "Para nota de importação é necessário informar o valor de despesas aduaneiras!"},
        {q.FieldByName(QStringLiteral("IOF"))->IsNull(),
         "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!"},
    };
    for (const auto &r : regras)
        if (r.falta)
            RecusaNota(QString::fromUtf8(r.mensagem), mtWarning);
}

void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange()
{
    const QString texto = edtPesq->Text();
    if (texto.isEmpty() || !Q_Item_Entrada.Active())
        return;
    if (cbCampoPesq->ItemIndex() == 0) {
        bool numero = false;
        const qint64 codigo = texto.toLongLong(&numero);
        if (!numero) {
            edtPesq->SetText(QString());
            return;
        }
        Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL"), QVariantList{Chave(), codigo},
                              loCaseInsensitive | loPartialKey);
    } else {
        Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL"), QVariantList{Chave(), texto},
                              loCaseInsensitive | loPartialKey);
    }
}

bool TF_Nota_Entrada_Detalhe_Novo::existemItensCompostos()
{
    return !Valor(QStringLiteral("SELECT 1 FROM erp_mat.item_entrada i JOIN erp_ven.produto p ON p.codigo_material = i.codigo_material\n"
                                 " WHERE i.sequencial_nota_entrada = :N\n"
                                 "   AND (p.romaneio_composicao = 1 OR (p.romaneio_composicao = 0 AND EXISTS (\n"
                                 "        SELECT 1 FROM erp_ven.composicao c WHERE c.sequencial_produto = p.sequencial_produto)))\n"
                                 " LIMIT 1"),
                  {{QStringLiteral("N"), Chave()}})
                .isNull();
}
