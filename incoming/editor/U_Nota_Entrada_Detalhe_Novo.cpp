#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "Buttons.h"
#include "CalculoImpostosEntrada.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "SituacaoNota.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Impostos.h"
#include "U_ERP_Sessao.h"
#include "FechamentoNota.h"
#include "RateioNota.h"
#include "DistribuicaoCustoNota.h"
#include "DistribuicaoCustoEditor.h"
#include "BoletimOcorrenciaEditor.h"
#include "CartaFreteEditor.h"
#include "OrdemAbastecimentoEditor.h"
#include "RateioFreteEditor.h"
#include "TransporteEditor.h"
#include "DocumentosRelacionadosEditor.h"
#include "ItensOrdemCompra.h"
#include "OrdemCompraAnimaisEditor.h"
#include "InvoicesNotaEditor.h"
#include "ManifestoDestinatario.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "Menus.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_NotaEntradaRotinas.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"
#include "Webhooks_API_Reclassificacao.h"
#include "VencimentosEditor.h"
#include "ConferenciaEditor.h"
#include "RecepcaoFisicaEditor.h"
#include "ChaveEditor.h"
#include "AnexosNotaEditor.h"
#include "HistoricoBemEditor.h"
#include "DetalheNotaRotinas.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QRegularExpression>

#include <cmath>

bool ImportacaoAutomatica = false;
QPointer<TF_Nota_Entrada_Detalhe_Novo> F_Nota_Entrada_Detalhe_Novo;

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

TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(QObject *AOwner, TF_Nota_Entrada_Novo *lista)
    : TF_DetailGrid2(AOwner), Lista(lista)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    CriaPesquisasGlobais();  // the lookups of the header's fields
    TDataSource *ds = &lista->DS_Nota_Entrada;

    b_conferir_nota = new TSpeedButton(this, QStringLiteral("b_conferir_nota"));
    b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    b_conferir_nota->SetHint(QStringLiteral("Fecha/Reabre a Nota"));
    ToolBar1->layout()->addWidget(b_conferir_nota);
    // The clerk's click says when the invoice was closed or reopened; a closing that found
    // divergences has shown them and left the invoice open.
    b_conferir_nota->OnClick = [this](TObject *s) {
        const bool fechar = b_conferir_nota->Caption() == QLatin1String("&Fechar Nota");
        if (!b_conferir_notaClick(s))
            return;
        const QString situacao = H("SITUACAO")->AsString();
        if (fechar && situacao == QLatin1String("F"))
            MessageDlg(QStringLiteral("Nota fechada com sucesso."), mtInformation, {mbOK});
        else if (!fechar && situacao == QLatin1String("A"))
            MessageDlg(QStringLiteral("Nota reaberta com sucesso."), mtInformation, {mbOK});
    };

    // Header, left: identification of the invoice.
    pnTopoEsquerdo = new TPanel(this, QStringLiteral("pnTopoEsquerdo"));
    auto *g = new QGridLayout(pnTopoEsquerdo);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    auto edit = [&](const char *nome, const char *campo, int largura = 90) {
        auto *e = new TDBEdit(pnTopoEsquerdo, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(largura);
        return e;
    };
    auto data = [&](const char *nome, const char *campo) {
        auto *e = new TDBDateEdit(pnTopoEsquerdo, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    auto texto = [&](const char *nome, const char *campo) {
        auto *t = new TDBText(pnTopoEsquerdo, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        t->setMinimumWidth(160);
        return t;
    };
    auto rotulo = [&](const QString &texto, int linha, int coluna) {
        auto *l = new TLabel(pnTopoEsquerdo, QString(), texto);
        g->addWidget(l, linha, coluna);
        return l;
    };
    DBEdit_Empresa = edit("DBEdit_Empresa", "CODIGO_EMPRESA", 50);
    DBText_Empresa = texto("DBText_Empresa", "RAZAO_SOCIAL_EMPRESA");
    DBEdit_Entrada = data("DBEdit_Entrada", "DATA_ENTRADA");
    DBEdit_Codigo = edit("DBEdit_Codigo", "CODIGO_FORNECEDOR", 70);
    DBEdit_CNPJ = edit("DBEdit_CNPJ", "CGC_FORNECEDOR", 130);
    DBText_Parte = texto("DBText_Parte", "RAZAO_SOCIAL_FORNECEDOR");
    DBEdit28 = edit("DBEdit28", "SEQUENCIAL_CATEGORIA_ENTRADA", 60);
    b_categoria = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_categoria"));
    b_categoria->SetCaption(QStringLiteral("..."));
    DBEdit28->SetLookupButton(b_categoria);
    DBText_Categoria = texto("DBText_Categoria", "NOME_CATEGORIA");
    DBEdit_Chave = edit("DBEdit_Chave", "CHAVE_ACESSO_NFE", 330);
    DBEdit31 = edit("DBEdit31", "CODIGO_INDICE", 40);
    DBText_Indice = texto("DBText_Indice", "DESCRICAO_INDICE");
    DBEdit_UFDestino = edit("DBEdit_UFDestino", "UF_DESTINO", 40);
    DBEdit_Especie = edit("DBEdit_Especie", "ESPECIE", 60);
    DBEdit_Serie = edit("DBEdit_Serie", "SERIE", 50);
    DBEdit_Modelo = edit("DBEdit_Modelo", "CODIGO_MODELO_DOCUMENTO", 40);
    DBText_Modelo = texto("DBText_Modelo", "DESCRICAO_MODELO_DOCUMENTO");
    DBEdit_Emissao = data("DBEdit_Emissao", "DATA_EMISSAO");
    DBEdit_Nota = edit("DBEdit_Nota", "NOTA_ENTRADA", 90);
    DBEdit_Documento = edit("DBEdit_Documento", "DOCUMENTO", 90);
    DBEdit_NumeroComplemento = edit("DBEdit_NumeroComplemento", "NUMERO_COMPLEMENTO", 70);
    DBEdit_NotaComplemento = edit("DBEdit_NotaComplemento", "NOTA_COMPLEMENTO", 80);
    DBEdit_SerieComplemento = edit("DBEdit_SerieComplemento", "SERIE_COMPLEMENTO", 50);

    rotulo(QStringLiteral("Empresa"), 0, 0);
    g->addWidget(DBEdit_Empresa, 0, 1);
    g->addWidget(DBText_Empresa, 0, 2, 1, 3);
    rotulo(QStringLiteral("Data Entrada"), 0, 5);
    g->addWidget(DBEdit_Entrada, 0, 6);
    L_Parte = rotulo(QStringLiteral("Fornecedor"), 1, 0);
    L_Parte->setObjectName(QStringLiteral("L_Parte"));
    g->addWidget(DBEdit_Codigo, 1, 1);
    g->addWidget(DBEdit_CNPJ, 1, 2);
    g->addWidget(DBText_Parte, 1, 3, 1, 4);
    rotulo(QStringLiteral("Categoria"), 2, 0);
    g->addWidget(DBEdit28, 2, 1);
    g->addWidget(b_categoria, 2, 2, Qt::AlignLeft);
    g->addWidget(DBText_Categoria, 2, 3, 1, 2);
    rotulo(QStringLiteral("Moeda"), 2, 5);
    auto *moeda = new QHBoxLayout;
    moeda->addWidget(DBEdit31);
    b_moeda = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_moeda"));
    b_moeda->SetCaption(QStringLiteral("..."));
    DBEdit31->SetLookupButton(b_moeda);
    moeda->addWidget(b_moeda);
    moeda->addWidget(DBText_Indice, 1);
    g->addLayout(moeda, 2, 6);
    rotulo(QStringLiteral("Chave de Acesso"), 3, 0);
    g->addWidget(DBEdit_Chave, 3, 1, 1, 4);
    ConsultaChave = new TConsultaChaveEditor(this);
    g->addWidget(ConsultaChave->PnConsultaChaveAcesso, 3, 7);
    L_UFDestino = rotulo(QStringLiteral("UF Destino"), 3, 5);
    g->addWidget(DBEdit_UFDestino, 3, 6);
    rotulo(QStringLiteral("Modelo"), 4, 0);
    g->addWidget(DBEdit_Modelo, 4, 1);
    g->addWidget(DBText_Modelo, 4, 2, 1, 2);
    rotulo(QStringLiteral("Espécie"), 4, 4);
    auto *es = new QHBoxLayout;
    es->addWidget(DBEdit_Especie);
    es->addWidget(new TLabel(pnTopoEsquerdo, QString(), QStringLiteral("Série")));
    es->addWidget(DBEdit_Serie);
    g->addLayout(es, 4, 5);
    rotulo(QStringLiteral("Emissão"), 4, 6);
    g->addWidget(DBEdit_Emissao, 4, 7);
    rotulo(QStringLiteral("Nota Fiscal"), 5, 0);
    g->addWidget(DBEdit_Nota, 5, 1);
    auto *doc = new QHBoxLayout;
    doc->addWidget(DBEdit_Documento);
    doc->addWidget(new TLabel(pnTopoEsquerdo, QStringLiteral("lbA"), QStringLiteral("a")));
    doc->addWidget(DBEdit_NumeroComplemento);
    g->addLayout(doc, 5, 2, 1, 2);
    L_NotaComplemento = rotulo(QStringLiteral("NF Origem"), 5, 4);
    g->addWidget(DBEdit_NotaComplemento, 5, 5);
    L_SerieComplemento = rotulo(QStringLiteral("Série NF Origem"), 5, 6);
    {
        auto *so = new QHBoxLayout;
        so->setContentsMargins(0, 0, 0, 0);
        so->addWidget(DBEdit_SerieComplemento);
        b_NF_Origem = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_NF_Origem"));
        b_NF_Origem->SetCaption(QStringLiteral("..."));
        DBEdit_NotaComplemento->SetLookupButton(b_NF_Origem);
        so->addWidget(b_NF_Origem);
        g->addLayout(so, 5, 7);
        b_NF_Origem->OnClick = [this](TObject *s) { b_NF_OrigemClick(s); };
    }
    // The party's rural property, when its entity has one.
    pnPropriedadeRural = new TPanel(pnTopoEsquerdo, QStringLiteral("pnPropriedadeRural"));
    {
        auto *pl = new QHBoxLayout(pnPropriedadeRural);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(new TLabel(pnPropriedadeRural, QString(), QStringLiteral("Propriedade Rural")));
        DBEdit_Propriedade = new TDBEdit(pnPropriedadeRural, QStringLiteral("DBEdit_Propriedade"));
        DBEdit_Propriedade->SetDataSource(ds);
        DBEdit_Propriedade->SetDataField(QStringLiteral("ID_PROPRIEDADE_RURAL"));
        DBEdit_Propriedade->setMaximumWidth(90);
        b_propriedade = new TSpeedButton(pnPropriedadeRural, QStringLiteral("b_propriedade"));
        b_propriedade->SetCaption(QStringLiteral("..."));
        DBEdit_Propriedade->SetLookupButton(b_propriedade);
        auto *nome = new TDBText(pnPropriedadeRural, QStringLiteral("DBText_Propriedade"));
        nome->SetDataSource(ds);
        nome->SetDataField(QStringLiteral("DESC_PROPRIEDADE_RURAL"));
        pl->addWidget(DBEdit_Propriedade);
        pl->addWidget(b_propriedade);
        pl->addWidget(nome, 1);
    }
    pnPropriedadeRural->SetVisible(false);
    g->addWidget(pnPropriedadeRural, 6, 0, 1, 8);
    b_fornecedor = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_fornecedor"));
    b_fornecedor->SetCaption(QStringLiteral("..."));
    DBEdit_Codigo->SetLookupButton(b_fornecedor);
    DBEdit_CNPJ->SetLookupButton(b_fornecedor);
    b_empresa = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_empresa"));
    b_empresa->SetCaption(QStringLiteral("..."));
    DBEdit_Empresa->SetLookupButton(b_empresa);
    {
        auto *emp = new QHBoxLayout;
        emp->setContentsMargins(0, 0, 0, 0);
        g->removeWidget(DBEdit_Empresa);
        emp->addWidget(DBEdit_Empresa);
        emp->addWidget(b_empresa);
        g->addLayout(emp, 0, 1);
        auto *cod = new QHBoxLayout;
        cod->setContentsMargins(0, 0, 0, 0);
        g->removeWidget(DBEdit_Codigo);
        cod->addWidget(DBEdit_Codigo);
        cod->addWidget(b_fornecedor);
        g->addLayout(cod, 1, 1);
    }
    b_fornecedor->OnClick = [this](TObject *s) { b_fornecedorClick(s); };
    b_empresa->OnClick = [this](TObject *s) { b_empresaClick(s); };
    b_propriedade->OnClick = [this](TObject *s) { b_propriedadeClick(s); };
    DBEdit_Propriedade->OnExit = [this](TObject *s) { PropriedadeExit(s); };

    // Header, right: the situation and the invoice's key.
    pnTopoDireito = new TPanel(this, QStringLiteral("pnTopoDireito"));
    auto *d = new QFormLayout(pnTopoDireito);
    DBText_Situacao = new TDBText(pnTopoDireito, QStringLiteral("DBText_Situacao"));
    DBText_Situacao->SetDataSource(ds);
    DBText_Situacao->SetDataField(QStringLiteral("DESCRICAO_SITUACAO"));
    DBText_Senha = new TDBText(pnTopoDireito, QStringLiteral("DBText_Senha"));
    DBText_Senha->SetDataSource(ds);
    DBText_Senha->SetDataField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    d->addRow(QStringLiteral("Situação"), DBText_Situacao);
    d->addRow(QStringLiteral("Senha"), DBText_Senha);
    {
        auto grupo = [&](TGroupBox *&g, const char *nome, const char *caption) {
            g = new TGroupBox(pnTopoDireito, QString::fromLatin1(nome), QString::fromUtf8(caption));
            auto *l = new QHBoxLayout(g);
            l->setContentsMargins(4, 2, 4, 2);
            g->SetVisible(false);
            d->addRow(g);
            return l;
        };
        auto campo = [&](QWidget *pai, const char *nome, const char *field, int largura) {
            auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
            e->SetDataSource(ds);
            e->SetDataField(QString::fromLatin1(field));
            e->setMinimumWidth(largura);
            e->setMaximumWidth(largura + 40);
            return e;
        };
        auto lupa = [&](QWidget *pai, const char *nome) {
            auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
            b->SetCaption(QStringLiteral("..."));
            return b;
        };
        auto *rp = grupo(gbRecepcaoProduto, "gbRecepcaoProduto", "Recepção Produto");
        DBEdit16 = campo(gbRecepcaoProduto, "DBEdit16", "ID_RECEPCAO_PRODUTO", 80);
        b_recepcao = lupa(gbRecepcaoProduto, "b_recepcao");
        DBEdit16->SetLookupButton(b_recepcao);
        rp->addWidget(DBEdit16);
        rp->addWidget(b_recepcao);
        rp->addStretch();
        auto *ct = grupo(gbContratoDespesas, "gbContratoDespesas", "Contrato Despesas");
        DBEdit_Contrato = campo(gbContratoDespesas, "DBEdit_Contrato", "ID_CONTRATO", 80);
        btnContrato = lupa(gbContratoDespesas, "btnContrato");
        DBEdit_Contrato->SetLookupButton(btnContrato);
        txtContrato = new TDBText(gbContratoDespesas, QStringLiteral("txtContrato"));
        txtContrato->SetDataSource(ds);
        txtContrato->SetDataField(QStringLiteral("DESCRICAO_CONTRATO"));
        txtContrato->setMinimumWidth(120);
        edtParcela = campo(gbContratoDespesas, "edtParcela", "NUMERO_TITULO", 80);
        btnParcela = lupa(gbContratoDespesas, "btnParcela");
        edtParcela->SetLookupButton(btnParcela);
        txtValor = new TDBText(gbContratoDespesas, QStringLiteral("txtValor"));
        txtValor->SetDataSource(ds);
        txtValor->SetDataField(QStringLiteral("VALOR_TITULO"));
        txtValor->setMinimumWidth(70);
        edtDataVencimento = campo(gbContratoDespesas, "edtDataVencimento", "VENCIMENTO_PARCELA", 80);
        ct->addWidget(new TLabel(gbContratoDespesas, QString(), QStringLiteral("Contrato")));
        ct->addWidget(DBEdit_Contrato);
        ct->addWidget(btnContrato);
        ct->addWidget(txtContrato, 1);
        ct->addWidget(new TLabel(gbContratoDespesas, QString(), QStringLiteral("Parcela")));
        ct->addWidget(edtParcela);
        ct->addWidget(btnParcela);
        ct->addWidget(new TLabel(gbContratoDespesas, QString(), QStringLiteral("Valor")));
        ct->addWidget(txtValor);
        ct->addWidget(new TLabel(gbContratoDespesas, QString(), QStringLiteral("Vencimento")));
        ct->addWidget(edtDataVencimento);
        btnContrato->OnClick = [this](TObject *s) { btnContratoClick(s); };
        DBEdit_Contrato->OnExit = [this](TObject *s) { edtContratoExit(s); };
        btnParcela->OnClick = [this](TObject *s) { btnParcelaClick(s); };
        edtParcela->OnExit = [this](TObject *s) { edtParcelaExit(s); };
        edtDataVencimento->OnExit = [this](TObject *s) { edtDataVencimentoExit(s); };
        auto *bo = new QVBoxLayout;
        grupo(gbBoletimOcorrencia, "gbBoletimOcorrencia", "Boletim Ocorrência")->addLayout(bo);
        DBEdit_Boletim = campo(gbBoletimOcorrencia, "DBEdit_Boletim", "ID_BOLETIM_OCORRENCIA_DEV", 80);
        bo->addWidget(DBEdit_Boletim);
        cxDB_RegraFinanceira = new TDBRadioGroup(gbBoletimOcorrencia, QStringLiteral("cxDB_RegraFinanceira"),
                                                 QStringLiteral("Regra Financeira"));
        cxDB_RegraFinanceira->SetDataSource(ds);
        cxDB_RegraFinanceira->SetDataField(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"));
        cxDB_RegraFinanceira->Items->Add(QStringLiteral("Reembolso"));
        cxDB_RegraFinanceira->Items->Add(QStringLiteral("Compensação"));
        cxDB_RegraFinanceira->Values->Add(QStringLiteral("R"));
        cxDB_RegraFinanceira->Values->Add(QStringLiteral("C"));
        cxDB_RegraFinanceira->SetColumns(2);
        cxDB_RegraFinanceira->SetVisible(false);
        bo->addWidget(cxDB_RegraFinanceira);
        // (Its orders: incoming/compras.)
        grupo(gbOrdemCompraAnimais, "gbOrdemCompraAnimais", "Ordem Compra Animais");
        auto *oc = grupo(gbOrdemCompra, "gbOrdemCompra", "Ordem Compra");
        pnSolicitante = new TPanel(gbOrdemCompra, QStringLiteral("pnSolicitante"));
        auto *sl = new QHBoxLayout(pnSolicitante);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->addWidget(new TLabel(pnSolicitante, QString(), QStringLiteral("Solicitante")));
        DBEdit11 = campo(pnSolicitante, "DBEdit11", "CODIGO_FUNCIONARIO", 60);
        b_solicitante = lupa(pnSolicitante, "b_solicitante");
        DBEdit11->SetLookupButton(b_solicitante);
        DBText_Solicitante = new TDBText(pnSolicitante, QStringLiteral("DBText_Solicitante"));
        DBText_Solicitante->SetDataSource(ds);
        DBText_Solicitante->SetDataField(QStringLiteral("NOME"));
        DBText_Solicitante->setMinimumWidth(120);
        sl->addWidget(DBEdit11);
        sl->addWidget(b_solicitante);
        sl->addWidget(DBText_Solicitante, 1);
        pnSolicitante->SetVisible(false);
        oc->addWidget(pnSolicitante, 1);
        grupo(gbOrdemAbastecimento, "gbOrdemAbastecimento", "Ordem Abastecimento");
        b_recepcao->OnClick = [this](TObject *s) { b_recepcaoClick(s); };
        DBEdit16->OnExit = [this](TObject *s) { DBEdit16Exit(s); };
        b_solicitante->OnClick = [this](TObject *s) { b_solicitanteClick(s); };
        DBEdit11->OnExit = [this](TObject *s) { DBEdit11Exit(s); };
    }
    CriaPaineisComissao(d, ds);
    auto *topo = new QHBoxLayout;
    topo->addWidget(pnTopoEsquerdo, 1);
    topo->addWidget(pnTopoDireito);
    ClientLayout()->addLayout(topo);

    // Lower header tab set.
    PageControl2 = new TPageControl(this, QStringLiteral("PageControl2"));
    tbsTransporte = new TTabSheet(PageControl2, QStringLiteral("tbsTransporte"), QStringLiteral("Transporte"));
    {
        auto *v = new QVBoxLayout(tbsTransporte);
        v->setContentsMargins(4, 2, 4, 2);
        v->setSpacing(2);
        auto *l1 = new QHBoxLayout, *l2 = new QHBoxLayout;
        v->addLayout(l1);
        v->addLayout(l2);
        auto painel = [&](TPanel *&p, const char *nome, QHBoxLayout *linha) {
            p = new TPanel(tbsTransporte, QString::fromLatin1(nome));
            auto *l = new QHBoxLayout(p);
            l->setContentsMargins(0, 0, 0, 0);
            linha->addWidget(p);
            return l;
        };
        auto campo = [&](QWidget *pai, QHBoxLayout *l, const char *rotulo, const char *nome, const char *field, int largura) {
            if (rotulo)
                l->addWidget(new TLabel(pai, QString(), QString::fromUtf8(rotulo)));
            auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
            e->SetDataSource(ds);
            e->SetDataField(QString::fromLatin1(field));
            e->setMinimumWidth(largura);
            e->setMaximumWidth(largura + 30);
            l->addWidget(e);
            return e;
        };
        auto nome = [&](QWidget *pai, QHBoxLayout *l, const char *n, const char *field) {
            auto *t = new TDBText(pai, QString::fromLatin1(n));
            t->SetDataSource(ds);
            t->SetDataField(QString::fromLatin1(field));
            t->setMinimumWidth(110);
            l->addWidget(t, 1);
            return t;
        };
        auto *pl = painel(pnPlaca, "pnPlaca", l1);
        DBEdit_Placa = campo(pnPlaca, pl, "Placa Veículo / UF", "DBEdit_Placa", "PLACA_VEICULO", 70);
        DBEdit_UFPlaca = campo(pnPlaca, pl, nullptr, "DBEdit_UFPlaca", "UF_PLACA", 30);
        auto *tl = painel(pnTransportadora, "pnTransportadora", l1);
        DBEdit_Transportadora = campo(pnTransportadora, tl, "Transportadora", "DBEdit_Transportadora", "SEQUENCIAL_TRANSPORTADORA", 50);
        DBText_Transportadora = nome(pnTransportadora, tl, "DBText_Transportadora", "RAZAO_SOCIAL");
        auto *ml = painel(pnModalidadeTransporte, "pnModalidadeTransporte", l1);
        DBEdit17 = campo(pnModalidadeTransporte, ml, "Modalidade", "DBEdit17", "CODIGO_MODALIDADE_TRANSPORTE", 40);
        b_modalidade = new TSpeedButton(pnModalidadeTransporte, QStringLiteral("b_modalidade"));
        b_modalidade->SetCaption(QStringLiteral("..."));
        DBEdit17->SetLookupButton(b_modalidade);
        ml->addWidget(b_modalidade);
        DBText_ModalidadeTransporte = nome(pnModalidadeTransporte, ml, "DBText_ModalidadeTransporte", "DESCRICAO_MODALIDADE_TRANSP");
        l1->addWidget(new TLabel(tbsTransporte, QString(), QStringLiteral("Frete")));
        Q_ModalidadeFrete.SQL.SetText(QStringLiteral(
            "SELECT CASE codigo_modalidade_frete WHEN 0 THEN 'C' WHEN 1 THEN 'F' ELSE codigo_modalidade_frete::text END AS codigo,\n"
            "       descricao FROM erp_fis.modalidade_frete_nfe\n"
            " WHERE codigo_modalidade_frete IN (0, 1, 2, 3, 4, 9) OR :VERSAO > 3 ORDER BY codigo_modalidade_frete"));
        DS_ModalidadeFrete.SetDataSet(&Q_ModalidadeFrete);
        cbModalidadeFrete = new TDBLookupComboBox(tbsTransporte, QStringLiteral("cbModalidadeFrete"));
        cbModalidadeFrete->SetDataSource(ds);
        cbModalidadeFrete->SetDataField(QStringLiteral("TIPO_FRETE"));
        cbModalidadeFrete->SetListSource(&DS_ModalidadeFrete);
        cbModalidadeFrete->SetKeyField(QStringLiteral("CODIGO"));
        cbModalidadeFrete->SetListField(QStringLiteral("DESCRICAO"));
        cbModalidadeFrete->setMinimumWidth(170);
        l1->addWidget(cbModalidadeFrete);
        l1->addStretch();
        DBEdit_OrigemFrete = campo(tbsTransporte, l2, "Município Origem", "DBEdit_OrigemFrete", "ORIGEM_FRETE", 60);
        DBText_OrigemFrete = nome(tbsTransporte, l2, "DBText_OrigemFrete", "CID_ORIG_DESC");
        DBEdit_DestinoFrete = campo(tbsTransporte, l2, "Município Destino", "DBEdit_DestinoFrete", "DESTINO_FRETE", 60);
        DBText_DestinoFrete = nome(tbsTransporte, l2, "DBText_DestinoFrete", "CID_DEST_DESC");
        auto *vl = painel(pnVolumes, "pnVolumes", l2);
        DBEdit_EspecieVolumes = campo(pnVolumes, vl, "Espécie Volumes", "DBEdit_EspecieVolumes", "ESPECIE_VOLUMES", 70);
        DBEdit_QuantidadeVolumes = campo(pnVolumes, vl, "Qtde.", "DBEdit_QuantidadeVolumes", "QUANTIDADE_VOLUMES", 50);
        l2->addStretch();
        b_modalidade->OnClick = [this](TObject *s) { b_modalidadeClick(s); };
        DBEdit17->OnExit = [this](TObject *s) { DBEdit17Exit(s); };
        // Leaving a city shows its name.
        for (auto [e, campoNome] : {std::pair{DBEdit_OrigemFrete, "CID_ORIG_DESC"}, std::pair{DBEdit_DestinoFrete, "CID_DEST_DESC"}})
            e->OnExit = [this, e, campoNome](TObject *) {
                const auto st = Lista->Q_Nota_Entrada.State();
                if (st != dsInsert && st != dsEdit)
                    return;
                TField *cidade = Lista->Q_Nota_Entrada.FieldByName(e->DataField());
                H(campoNome)->SetAsVariant(cidade->IsNull() ? QVariant()
                                                            : Valor(QStringLiteral("SELECT descricao FROM erp_fin.cidade "
                                                                                   "WHERE id_cidade = :C"),
                                                                    {{QStringLiteral("C"), cidade->Value()}}));
            };
    }
    tbsContabil = new TTabSheet(PageControl2, QStringLiteral("tbsContabil"), QStringLiteral("Contábil"));
    tbsEnergia = new TTabSheet(PageControl2, QStringLiteral("tbsEnergia"), QStringLiteral("Energia"));
    {
        auto *c = new QHBoxLayout(tbsContabil);
        c->setContentsMargins(4, 2, 4, 2);
        auto campo = [&](TDBEdit *&e, const char *nome, const char *field, const char *rotulo) {
            e = new TDBEdit(tbsContabil, QString::fromLatin1(nome));
            e->SetDataSource(ds);
            e->SetDataField(QString::fromLatin1(field));
            c->addWidget(new TLabel(tbsContabil, QString(), QString::fromUtf8(rotulo)));
            c->addWidget(e);
        };
        campo(DBEdit_Empenho, "DBEdit_Empenho", "CODIGO_EMPENHO", "Conta Contábil");
        campo(DBEdit_ObjetoCusto, "DBEdit_ObjetoCusto", "CODIGO_OBJETO_CUSTO", "Objeto de Custo");
        c->addStretch();
        auto *en = new QHBoxLayout(tbsEnergia);
        en->setContentsMargins(4, 2, 4, 2);
        qryTipoLigacao.SQL.SetText(QStringLiteral("SELECT codigo, descricao FROM erp_fis.v_tipo_ligacao ORDER BY codigo"));
        qryGrupoTensao.SQL.SetText(QStringLiteral("SELECT codigo, descricao FROM erp_fis.v_grupo_tensao ORDER BY codigo"));
        dsTipoLigacao.SetDataSet(&qryTipoLigacao);
        dsGrupoTensao.SetDataSet(&qryGrupoTensao);
        auto caixa = [&](TDBLookupComboBox *&b, const char *nome, const char *field, TDataSource *lista, const char *rotulo) {
            b = new TDBLookupComboBox(tbsEnergia, QString::fromLatin1(nome));
            b->SetDataSource(ds);
            b->SetDataField(QString::fromLatin1(field));
            b->SetListSource(lista);
            b->SetKeyField(QStringLiteral("CODIGO"));
            b->SetListField(QStringLiteral("DESCRICAO"));
            b->setMinimumWidth(260);
            en->addWidget(new TLabel(tbsEnergia, QString(), QString::fromUtf8(rotulo)));
            en->addWidget(b);
        };
        caixa(cbTipoLigacao, "cbTipoLigacao", "CODIGO_TIPO_LIGACAO", &dsTipoLigacao, "Tipo Ligação");
        caixa(cbGrupoTensao, "cbGrupoTensao", "CODIGO_GRUPO_TENSAO", &dsGrupoTensao, "Grupo Tensão");
        en->addStretch();
    }
    PageControl2->setMaximumHeight(84);
    ClientLayout()->addWidget(PageControl2);

    // Tabs.
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabSheetItens = new TTabSheet(PageControl1, QStringLiteral("TabSheetItens"), QStringLiteral("I&tens"));
    TabSheetImpostos = new TTabSheet(PageControl1, QStringLiteral("TabSheetImpostos"), QStringLiteral("Imp&ostos"));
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
            {"SELECIONADO", "Sel."}, {"CODIGO_MATERIAL", "Código"}, {"NOME_MATERIAL", "Nome"},
            {"CODIGO_ALMOXARIFADO", "Almox."}, {"QUANTIDADE_UND", "Quantidade"}, {"UNIDADE_ENTRADA", "Unidade"},
            {"VALOR_UNITARIO_ITEM", "Valor Unitário"}, {"VALOR_TOTAL", "Total"}, {"DESCONTO_NOTA", "Desconto"},
            {"DESPESAS_ACESSORIAS", "Acréscimo"}, {"VALOR_UNITARIO", "Custo Médio"}, {"CODIGO_NATUREZA_OPERACAO", "CFOP"},
            {"CODIGO_SITUACAO_TRIBUTARIA", "CST ICMS"}, {"BASE_CALCULO_ICMS", "Base ICMS"}, {"ICMS", "Alíq. ICMS"},
            {"VALOR_ICMS_NFE", "Valor ICMS"}, {"SITUACAO_TRIBUTARIA_IPI", "CST IPI"}, {"VALOR_IPI_NFE", "Valor IPI"},
            {"SITUACAO_TRIBUTARIA_PIS", "CST PIS/COFINS"}, {"VALOR_PIS_NFE", "Valor PIS"},
            {"VALOR_COFINS_NFE", "Valor COFINS"}};
        for (const auto &[campo, titulo] : colunas)
            view_ItensEntrada->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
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
    {
        auto *v = new QVBoxLayout(TabSheetImpostos);
        gbTributacao = new TGroupBox(TabSheetImpostos, QStringLiteral("gbTributacao"), QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
        auto *gv = new QVBoxLayout(gbTributacao);
        auto *linha = new QHBoxLayout;
        linha->addWidget(new TLabel(gbTributacao, QStringLiteral("lbNatureza"), QStringLiteral("Natureza Operação")));
        Edit1 = new TComboBox(gbTributacao, QStringLiteral("Edit1"));
        Edit1->setMinimumWidth(90);
        linha->addWidget(Edit1);
        SpeedButton1 = new TSpeedButton(gbTributacao, QStringLiteral("SpeedButton1"));
        SpeedButton1->SetCaption(QStringLiteral("..."));
        Edit1->SetLookupButton(SpeedButton1);
        linha->addWidget(SpeedButton1);
        SpeedButton1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };
        lbNomeCfop = new TLabel(gbTributacao, QStringLiteral("lbNomeCfop"));
        linha->addWidget(lbNomeCfop, 1);
        b_gera_tributacao = new TSpeedButton(gbTributacao, QStringLiteral("b_gera_tributacao"));
        b_gera_tributacao->SetCaption(QStringLiteral("Processar"));
        linha->addWidget(b_gera_tributacao);
        gv->addLayout(linha);
        Q_Grid_Tributacao.SetName(QStringLiteral("Q_Grid_Tributacao"));
        Q_Grid_Tributacao.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1754*/ v.*, CASE v.codigo_tipo_imposto WHEN 1 THEN CASE WHEN cfg.codigo_pais_empresa = 5860 THEN "
            "'IVA' ELSE 'ICMS' END WHEN 2 THEN 'IPI' WHEN 3 THEN 'PIS' WHEN 4 THEN 'COFINS' WHEN 11 THEN 'ISS' END AS tipo_imposto\n"
            "  FROM erp_mat.v_tributacao_entrada v\n"
            "  LEFT JOIN LATERAL (SELECT codigo_pais_empresa FROM erp.config_erp LIMIT 1) cfg ON true\n"
            " WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
            "   AND v.codigo_tipo_imposto IN (1, 2, 3, 4, 11) AND (coalesce(:FRETE, 0) = 0 OR v.codigo_tipo_imposto <> 11)\n"
            "   AND v.codigo_tipo_tributacao BETWEEN 1 AND 5\n"
            "   AND (coalesce(:CFOP, 0) = 0 OR v.codigo_natureza_operacao = :CFOP)\n"
            " ORDER BY tipo_imposto, v.codigo_tipo_tributacao, v.sequencial_tributacao_entrada"));
        DS_Grid_Tributacao.SetDataSet(&Q_Grid_Tributacao);
        Q_Grid_Tributacao.AfterOpen = [this](TDataSet *) {
            for (const char *c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
                Q_Grid_Tributacao.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
            for (const char *c : {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"})
                Q_Grid_Tributacao.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
        };
        Q_Grid_Tributacao.SetCachedUpdates(true);
        UpdateSQL1.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, "
            "codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota, imposto_creditado, observacoes, "
            "reducao_base_icms, id_tributacao_base, aliquota_icms_corresp, origem) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, "
            ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_TRIBUTACAO, :CODIGO_NATUREZA_OPERACAO, "
            "coalesce(:BASE_CALCULO, 0), coalesce(:ALIQUOTA, 0), coalesce(:IMPOSTO_CREDITADO, 0), :OBSERVACOES, "
            ":REDUCAO_BASE_ICMS, :ID_TRIBUTACAO_BASE, :ALIQUOTA_ICMS_CORRESP, :ORIGEM)"));
        UpdateSQL1.ModifySQL.SetText(QStringLiteral(
            "UPDATE erp_mat.tributacao_entrada SET tipo_imposto = :CODIGO_TIPO_IMPOSTO, codigo_tipo_tributacao = "
            ":CODIGO_TIPO_TRIBUTACAO, codigo_natureza_operacao = :CODIGO_NATUREZA_OPERACAO, base_calculo = coalesce(:BASE_CALCULO, 0), "
            "aliquota = coalesce(:ALIQUOTA, 0), imposto_creditado = coalesce(:IMPOSTO_CREDITADO, 0), observacoes = :OBSERVACOES, "
            "reducao_base_icms = :REDUCAO_BASE_ICMS, id_tributacao_base = :ID_TRIBUTACAO_BASE, "
            "aliquota_icms_corresp = :ALIQUOTA_ICMS_CORRESP, imposto_calculado = :IMPOSTO_CALCULADO "
            "WHERE id_tributacao_entrada = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
        UpdateSQL1.DeleteSQL.SetText(QStringLiteral(
            "DELETE FROM erp_mat.tributacao_entrada WHERE id_tributacao_entrada = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
        Q_Grid_Tributacao.SetUpdateObject(&UpdateSQL1);
        Q_Grid_Tributacao.OnNewRecord = [this](TDataSet *d) {
            d->FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
                ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_tributacao_entrada")));
            d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
            for (const char *c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
                d->FieldByName(QString::fromLatin1(c))->SetAsInteger(0);
            d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
        };
        Q_Grid_Tributacao.BeforePost = [this](TDataSet *d) {
            auto f = [&](const char *c) { return d->FieldByName(QString::fromLatin1(c)); };
            f("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(Edit1->Text().trimmed().toInt());
            f("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(lbNomeCfop->Caption());
            static const char *const tipos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
            const int tipo = f("CODIGO_TIPO_TRIBUTACAO")->AsInteger();
            if (tipo >= 1 && tipo <= 4)
                f("TRIBUTACAO")->SetAsString(QString::fromUtf8(tipos[tipo - 1]));
            if (d->State() == dsInsert && f("OBSERVACOES")->AsString().isEmpty())
                f("OBSERVACOES")->SetAsString(Observacao_Imposto(Edit1->Text().trimmed().toInt(), f("CODIGO_TIPO_IMPOSTO")->AsInteger(),
                                                                 tipo, H("CODIGO_EMPRESA")->AsInteger()));
        };
        Q_Grid_Tributacao.AfterScroll = [this](TDataSet *) { HabilitaTributacao(); };
        view_Tributacao = new TDBGrid(gbTributacao, QStringLiteral("view_Tributacao"));
        view_Tributacao->SetDataSource(&DS_Grid_Tributacao);
        view_Tributacao->SetReadOnly(true);
        pnBotoesTributacao = new TPanel(gbTributacao, QStringLiteral("pnBotoesTributacao"));
        {
            auto *bl = new QHBoxLayout(pnBotoesTributacao);
            bl->setContentsMargins(0, 0, 0, 0);
            b_adiciona_tributacao = new TSpeedButton(pnBotoesTributacao, QStringLiteral("b_adiciona_tributacao"));
            b_adiciona_tributacao->SetCaption(QStringLiteral("Adiciona"));
            b_exclui_tributacao = new TSpeedButton(pnBotoesTributacao, QStringLiteral("b_exclui_tributacao"));
            b_exclui_tributacao->SetCaption(QStringLiteral("Exclui"));
            bl->addWidget(b_adiciona_tributacao);
            bl->addWidget(b_exclui_tributacao);
            bl->addStretch();
            linha->addWidget(pnBotoesTributacao);
        }
        b_adiciona_tributacao->OnClick = [this](TObject *s) { b_adiciona_tributacaoClick(s); };
        b_exclui_tributacao->OnClick = [this](TObject *s) { b_exclui_tributacaoClick(s); };
        pmTributacao = new TPopupMenu(this, QStringLiteral("pmTributacao"));
        pmTributacao->Add(QStringLiteral("Adiciona1"), QStringLiteral("Adiciona"), TextToShortCut(QStringLiteral("Ins")))->OnClick =
            [this](TObject *) { b_adiciona_tributacao->Click(); };
        pmTributacao->Add(QStringLiteral("Exclui1"), QStringLiteral("Exclui"), TextToShortCut(QStringLiteral("Ctrl+Del")))->OnClick =
            [this](TObject *) { b_exclui_tributacao->Click(); };
        view_Tributacao->SetPopupMenu(pmTributacao);
        const std::pair<const char *, const char *> colunas[] = {
            {"TIPO_IMPOSTO", "Tipo Imposto"}, {"CODIGO_NATUREZA_OPERACAO", "Natureza"},
            {"DESCRICAO_NATUREZA_OPERACAO", "Descrição"}, {"TRIBUTACAO", "Tipo"}, {"BASE_CALCULO", "Base Cálculo"},
            {"ALIQUOTA", "Alíquota"}, {"IMPOSTO_CREDITADO", "Valor Imposto"}, {"OBSERVACOES", "Observações"}};
        for (const auto &[campo, titulo] : colunas)
            view_Tributacao->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
        gv->addWidget(view_Tributacao, 1);
        v->addWidget(gbTributacao, 1);
        gbOutrosImpostos = new TGroupBox(TabSheetImpostos, QStringLiteral("gbOutrosImpostos"), QStringLiteral("Outros Impostos"));
        auto *ov = new QVBoxLayout(gbOutrosImpostos);
        auto *ob = new QHBoxLayout;
        BotaoNaBarra(b_add_tributacao, gbOutrosImpostos, ob, "b_add_tributacao", "Adiciona");
        BotaoNaBarra(b_modifica_tributacao, gbOutrosImpostos, ob, "b_modifica_tributacao", "Modifica");
        BotaoNaBarra(b_del_tributacao, gbOutrosImpostos, ob, "b_del_tributacao", "Exclui");
        ob->addStretch();
        ov->addLayout(ob);
        Q_Outra_Tributacao.SetName(QStringLiteral("Q_Outra_Tributacao"));
        Q_Outra_Tributacao.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1754*/ v.*, t.descricao AS nome_imposto, t.retencao_fonte, t.base_calculo_cumulativa,\n"
            "       t.tipo_aliquota_imp_retencao, r.codigo_retencao, r.descricao AS descricao_codigo_retencao\n"
            "  FROM erp_mat.v_tributacao_entrada v\n"
            "  LEFT JOIN erp_fis.tipo_imposto t ON t.tipo_imposto = v.codigo_tipo_imposto\n"
            "  LEFT JOIN erp_fis.tipo_retencao_irrf r ON r.id_tipo_retencao_irrf = v.id_tipo_retencao_irrf\n"
            " WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND v.codigo_tipo_tributacao = 1\n"
            "   AND ((:CODIGO_PAIS = 55 AND v.codigo_tipo_imposto NOT IN (1, 2, 3, 4, 11)) OR :CODIGO_PAIS <> 55\n"
            "        OR (coalesce(:FRETE, 0) = 1 AND v.codigo_tipo_imposto NOT IN (1, 2, 3, 4)))\n"
            " ORDER BY v.sequencial_tributacao_entrada"));
        Q_Outra_Tributacao.SetCachedUpdates(true);
        // A line typed by the user is kept through every regeneration of the generated lines.
        Upd_Outra_Tributacao.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, "
            "codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado, codigo_natureza_operacao, destacado, "
            "id_tipo_retencao_irrf, liberado_imposto_creditado, origem) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, "
            ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, 1, coalesce(:BASE_CALCULO, 0), coalesce(:ALIQUOTA, 0), "
            "coalesce(:IMPOSTO_CREDITADO, 0), :CODIGO_NATUREZA_OPERACAO, :DESTACADO, :ID_TIPO_RETENCAO_IRRF, "
            ":LIBERADO_IMPOSTO_CREDITADO, 'M')"));
        Upd_Outra_Tributacao.ModifySQL.SetText(QStringLiteral(
            "UPDATE erp_mat.tributacao_entrada SET tipo_imposto = :CODIGO_TIPO_IMPOSTO, base_calculo = coalesce(:BASE_CALCULO, 0), "
            "aliquota = coalesce(:ALIQUOTA, 0), imposto_creditado = coalesce(:IMPOSTO_CREDITADO, 0), destacado = :DESTACADO, "
            "id_tipo_retencao_irrf = :ID_TIPO_RETENCAO_IRRF, liberado_imposto_creditado = :LIBERADO_IMPOSTO_CREDITADO "
            "WHERE id_tributacao_entrada = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
        Upd_Outra_Tributacao.DeleteSQL.SetText(QStringLiteral(
            "DELETE FROM erp_mat.tributacao_entrada WHERE id_tributacao_entrada = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
        Q_Outra_Tributacao.SetUpdateObject(&Upd_Outra_Tributacao);
        DS_Outra_Tributacao.SetDataSet(&Q_Outra_Tributacao);
        Q_Outra_Tributacao.OnNewRecord = [this](TDataSet *d) {
            d->FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
                ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_tributacao_entrada")));
            d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
            if (!Edit1->Text().trimmed().isEmpty())
                d->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsInteger(Edit1->Text().trimmed().toInt());
            d->FieldByName(QStringLiteral("DESTACADO"))->SetAsInteger(1);
            d->FieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"))->SetAsInteger(0);
            d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
        };
        Q_Outra_Tributacao.BeforePost = [this](TDataSet *d) { Q_Outra_TributacaoBeforePost(d); };
        Q_Outra_Tributacao.AfterPost = [this](TDataSet *d) { Q_Outra_TributacaoAfterPost(d); };
        Q_Outra_Tributacao.AfterScroll = [this](TDataSet *) { HabilitaOutrosImpostos(); };
        Q_Outra_Tributacao.AfterOpen = [this](TDataSet *) {
            for (const char *c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
                Q_Outra_Tributacao.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
            Q_Outra_Tributacao.FieldByName(QStringLiteral("ALIQUOTA"))->SetDisplayFormat(QStringLiteral("##,###,##0.0000"));
            HabilitaOutrosImpostos();
        };
        view_OutrosImpostos = new TDBGrid(gbOutrosImpostos, QStringLiteral("view_OutrosImpostos"));
        view_OutrosImpostos->SetDataSource(&DS_Outra_Tributacao);
        view_OutrosImpostos->SetReadOnly(true);
        for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"NOME_IMPOSTO", "Imposto"}, {"BASE_CALCULO", "Base Cálculo"}, {"ALIQUOTA", "Alíquota"},
                 {"IMPOSTO_CREDITADO", "Valor"}})
            view_OutrosImpostos->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
        ov->addWidget(view_OutrosImpostos, 1);
        v->addWidget(gbOutrosImpostos, 1);
        b_add_tributacao->OnClick = [this](TObject *s) { b_add_tributacaoClick(s); };
        b_modifica_tributacao->OnClick = [this](TObject *s) { b_modifica_tributacaoClick(s); };
        b_del_tributacao->OnClick = [this](TObject *s) { b_del_tributacaoClick(s); };
        view_OutrosImpostos->OnDblClick = [this](TObject *s) { b_modifica_tributacaoClick(s); };
        b_gera_tributacao->OnClick = [this](TObject *) {
            GeraTributacao();
            AtualizaGridsTributacao();
        };
        Edit1->OnExit = [this](TObject *s) { Edit1Exit(s); };
        Edit1->OnChange = [this](TObject *) {
            const QString t = Edit1->Text().trimmed();
            b_gera_tributacao->SetEnabled(!t.isEmpty() && t != QLatin1String("0"));
        };
    }
    // "Financeiro": the payable titles that settle the invoice (read-only here).
    TabSheetCusto = new TTabSheet(PageControl1, QStringLiteral("TabSheetCusto"), QStringLiteral("Fin&anceiro"));
    {
        auto *v = new QVBoxLayout(TabSheetCusto);
        auto *gb = new TGroupBox(TabSheetCusto, QStringLiteral("gbTitulosPagar"), QStringLiteral("Títulos a Pagar"));
        auto *gv = new QVBoxLayout(gb);
        auto *botoesVencimento = new QHBoxLayout;
        gv->addLayout(botoesVencimento);
        Q_Titulo_Pagar.SetName(QStringLiteral("Q_Titulo_Pagar"));
        Q_Titulo_Pagar.SQL.SetText(QStringLiteral(
            "SELECT t.sequencial_titulo_pagar, t.numero_titulo, t.data_vencimento, i.cifra, t.valor_mora_diaria AS mora_diaria,\n"
            "       t.multa, t.valor AS valor_titulo, t.sequencial_tributacao_entrada, t.origem\n"
            "  FROM erp_fin.titulo_pagar t LEFT JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice\n"
            " WHERE t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
            "   AND NOT EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
            "                      AND vn.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
            "UNION ALL\n"
            "SELECT t.sequencial_titulo_pagar, t.numero_titulo, t.data_vencimento, i.cifra, t.valor_mora_diaria, t.multa,\n"
            "       vn.valor_pago, t.sequencial_tributacao_entrada, t.origem\n"
            "  FROM erp_mat.vencimentos_nota vn\n"
            "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = vn.sequencial_titulo_pagar\n"
            "  LEFT JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice\n"
            " WHERE vn.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
            " ORDER BY 3, 1"));
        DS_Titulo_Pagar.SetDataSet(&Q_Titulo_Pagar);
        view_Titulo_Pagar = new TDBGrid(gb, QStringLiteral("view_Titulo_Pagar"));
        view_Titulo_Pagar->SetDataSource(&DS_Titulo_Pagar);
        view_Titulo_Pagar->SetReadOnly(true);
        for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"DATA_VENCIMENTO", "Vencimento"}, {"NUMERO_TITULO", "Título"}, {"CIFRA", "Moeda"},
                 {"MORA_DIARIA", "Mora Diária"}, {"MULTA", "Multa"}, {"VALOR_TITULO", "Valor"}})
            view_Titulo_Pagar->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
        gv->addWidget(view_Titulo_Pagar, 1);
        notaentrada::MontaBotoesVencimento(this, botoesVencimento);
        DS_Titulo_Pagar.OnDataChange = [this](TDataSource *, TField *) { notaentrada::HabilitaBotoesVencimento(this); };
        lbTotalTitulos = new TLabel(gb, QStringLiteral("lbTotalTitulos"), QString());
        lbTotalTitulos->setAlignment(Qt::AlignRight);
        gv->addWidget(lbTotalTitulos);
        v->addWidget(gb, 1);
    }
    Conferencia = new TConferenciaNotaEditor(this);
    Anexos = new TAnexosNotaEditor(this);
    HistoricoBem = new THistoricoBemEditor(this);
    DistribuicaoCusto = new TDistribuicaoCustoEditor(this);
    Boletins = new TBoletimOcorrenciaEditor(this);
    CartaFrete = new TCartaFreteEditor(this);
    OrdensAbastecimento = new TOrdemAbastecimentoEditor(this);
    RateioFrete = new TRateioFreteEditor(this);
    Transporte = new TTransporteNotaEditor(this);
    DocumentosRelacionados = new TDocumentosRelacionadosEditor(this);
    HistoricoOC = new THistoricoOrdemCompraEditor(this);
    OrdensAnimais = new TOrdemCompraAnimaisEditor(this);
    Invoices = new TInvoicesNotaEditor(this);
    ClientLayout()->addWidget(PageControl1, 1);
    PageControl1->OnChange = [this](TObject *s) { PageControl1Change(s); };

    // Totals panel.
    auto *totais = new TPanel(this, QStringLiteral("pnTotais"));
    auto *t = new QGridLayout(totais);
    t->setContentsMargins(4, 2, 4, 2);
    t->setVerticalSpacing(2);
    auto valor = [&](TDBEdit *&e, const char *nome, const char *campo, const char *rotulo, int linha, int coluna) {
        e = new TDBEdit(totais, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(100);
        auto *l = new TLabel(totais, QString(), QString::fromUtf8(rotulo));
        l->setMinimumWidth(l->sizeHint().width());  // the caption whole, even on a narrow screen
        t->addWidget(l, linha, coluna);
        t->addWidget(e, linha, coluna + 1);
    };
    valor(DBEdit_TotalProdutos, "DBEdit_TotalProdutos", "TOTAL_PRODUTOS", "Valor Produtos", 0, 0);
    valor(DBEdit_Frete, "DBEdit_Frete", "FRETE", "Frete", 0, 2);
    valor(DBEdit_IPI, "DBEdit_IPI", "VALOR_IPI", "IPI", 0, 4);
    valor(DBEdit_ValorServico, "DBEdit_ValorServico", "VALOR_SERVICO", "Valor Serviço", 0, 6);
    valor(DBEdit_PesoBruto, "DBEdit_PesoBruto", "PESO_BRUTO", "Peso Bruto", 0, 8);
    valor(DBEdit_Descontos, "DBEdit_Descontos", "DESCONTOS", "Descontos", 1, 0);
    valor(DBEdit_Despesas, "DBEdit_Despesas", "DESPESAS_ACESSORIAS", "Despesas Acessórias", 1, 2);
    valor(DBEdit_ST, "DBEdit_ST", "SUBSTITUICAO_ICMS", "ICMS Substituição", 1, 4);
    valor(DBEdit_ValorTotal, "DBEdit_ValorTotal", "VALOR_TOTAL", "Valor Total", 1, 6);
    valor(DBEdit_PesoLiquido, "DBEdit_PesoLiquido", "PESO_LIQUIDO", "Peso Líquido", 1, 8);
    DBMemo_Observacoes = new TDBMemo(totais, QStringLiteral("DBMemo_Observacoes"));
    DBMemo_Observacoes->SetDataSource(ds);
    DBMemo_Observacoes->SetDataField(QStringLiteral("OBSERVACOES"));
    DBMemo_Observacoes->setMaximumHeight(44);
    t->addWidget(new TLabel(totais, QString(), QStringLiteral("Observação")), 2, 0);
    t->addWidget(DBMemo_Observacoes, 2, 1, 1, 9);
    ClientLayout()->addWidget(totais);
    DBEdit_ValorTotal->SetReadOnly(true);

    // Exit handlers of the header.
    DBEdit28->OnExit = [this](TObject *s) { DBEdit28Exit(s); };
    b_categoria->OnClick = [this](TObject *s) { b_categoriaClick(s); };
    DBEdit_Codigo->OnExit = [this](TObject *s) { ParteExit(s); };
    DBEdit_CNPJ->OnExit = [this](TObject *s) { ParteExit(s); };
    DBEdit_Codigo->OnEnter = DBEdit_CNPJ->OnEnter = [this](TObject *) {
        vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
        AlternaCamposTransparentes();
    };
    for (TDBEdit *e : {DBEdit_Codigo, DBEdit_CNPJ})
        connect(e, &QLineEdit::textChanged, this, [this] { AlternaCamposTransparentes(false); });
    DBEdit_Modelo->OnExit = [this](TObject *s) { ModeloExit(s); };
    DBEdit_Empresa->OnExit = [this](TObject *) {
        TQuery *h = Lista ? &Lista->Q_Nota_Entrada : nullptr;
        if (!h || (h->State() != dsInsert && h->State() != dsEdit))
            return;
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT e.razao_social, e.uf, coalesce(nullif(e.codigo_pais, '')::integer, 55) AS codigo_pais "
                                     "FROM erp_fis.empresa e WHERE e.codigo_empresa = :E AND erp.permissao_empresa(e.codigo_empresa) = 1"));
        q.ParamByName(QStringLiteral("E"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
        q.Open();
        if (q.IsEmpty()) {
            H("CODIGO_EMPRESA")->Clear();
            DBEdit_Empresa->SetFocus();
            RecusaNota(QStringLiteral("Empresa não permitida ou não cadastrada!"));
        }
        H("RAZAO_SOCIAL_EMPRESA")->SetAsString(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        H("UF_EMPRESA")->SetAsString(q.FieldByName(QStringLiteral("UF"))->AsString());
        H("CODIGO_PAIS")->SetAsInteger(q.FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger());
    };
    // The series in the model's format ("1" in "000" is "001").
    DBEdit_Serie->OnExit = [this](TObject *) {
        const auto st = Lista->Q_Nota_Entrada.State();
        if ((st != dsInsert && st != dsEdit) || H("SERIE")->AsString().trimmed().isEmpty())
            return;
        const QVariant formatada = Valor(
            QStringLiteral("SELECT ltrim(to_char(:SERIE::numeric, m.formato_serie)) FROM erp_fis.modelo_documento_efd m "
                           "WHERE m.codigo = :MODELO AND m.formato_serie IS NOT NULL"),
            {{QStringLiteral("SERIE"), H("SERIE")->AsString().trimmed()},
             {QStringLiteral("MODELO"), H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed()}});
        if (!formatada.isNull())
            H("SERIE")->SetAsString(formatada.toString());
    };
    b_moeda->OnClick = [this](TObject *) {
        if (!b_moeda->Enabled() || !DBEdit31->isEnabled())
            return;
        if (isVisible())
            DBEdit31->SetFocus();
        CriaPesquisasGlobais();
        F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
            "SELECT descricao AS \"Descrição\", codigo_indice AS \"Código\" FROM erp_fin.indice ORDER BY descricao"));
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = false;
        const QVariant codigo = F_PesquisaGlobal->Open();
        if (codigo.isNull())
            return;
        EditaCabecalho();
        H("CODIGO_INDICE")->SetAsVariant(codigo);
        DBEdit31->OnExit(DBEdit31);
    };
    DBEdit31->OnExit = [this](TObject *) {
        if (Lista->Q_Nota_Entrada.State() == dsInsert || Lista->Q_Nota_Entrada.State() == dsEdit)
            H("DESCRICAO_INDICE")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.indice"), QStringLiteral("descricao"),
                                                             QStringLiteral("codigo_indice"), H("CODIGO_INDICE")->AsString()));
    };
    auto entraValor = [this](Currency &antigo, const char *campo) {
        return [this, &antigo, campo](TObject *) { antigo = Cur(H(campo)); };
    };
    auto saiValor = [this](Currency &novo, const char *campo) {
        return [this, &novo, campo](TObject *) {
            const auto s = Lista->Q_Nota_Entrada.State();
            if (s != dsInsert && s != dsEdit)
                return;
            novo = Cur(H(campo));
            if (H("TOTAL_PRODUTOS")->AsCurrency() > Currency())
                Valor_Total(nullptr);
            RecalculaImpostoItens();
        };
    };
    // An invoice of an occurrence report takes its products' value and dates from the report:
    // with a report linked they are not changed here (nothing is written on entering a field).
    auto boletimVinculado = [this] {
        return FsolicitarBoletimOcorrencia == 1 && !H("ID_BOLETIM_OCORRENCIA_DEV")->IsNull() &&
               !Valor(QStringLiteral("SELECT 1 FROM erp_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = :B "
                                     "AND coalesce(operacao, ' ') <> 'R'"),
                      {{QStringLiteral("B"), H("ID_BOLETIM_OCORRENCIA_DEV")->Value()}})
                     .isNull();
    };
    DBEdit_TotalProdutos->OnEnter = [this, boletimVinculado](TObject *) {
        old_total_produtos = Cur(H("TOTAL_PRODUTOS"));
        if (FsolicitarBoletimOcorrencia != 1)
            return;
        const bool vinculado = boletimVinculado();
        DBEdit_TotalProdutos->SetReadOnly(vinculado);
        if (vinculado)
            MessageDlg(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na "
                                      "Nota de Entrada "),
                       mtWarning, {mbOK});
    };
    DBEdit_Entrada->OnExit = [this](TObject *) { cxDB_RegraFinanceira->SetVisible(VerificaNovaDevolucaoFinanceira()); };
    for (auto [data, nome] : {std::pair{DBEdit_Entrada, "Data de Entrada"}, std::pair{DBEdit_Emissao, "Data de Emissão"}})
        data->OnEnter = [this, data, nome, boletimVinculado](TObject *) {
            if (FsolicitarBoletimOcorrencia != 1)
                return;
            const bool travada = boletimVinculado() && H("IMPRIME_NOTA")->AsInteger() == 1;
            data->SetReadOnly(travada);
            if (travada)
                MessageDlg(QStringLiteral("Não é possível alterar a \"%1\", pois existe Boletim de Ocorrencia vinculado na Nota de "
                                          "Entrada ").arg(QString::fromUtf8(nome)),
                           mtWarning, {mbOK});
        };
    DBEdit_TotalProdutos->OnExit = saiValor(new_total_produtos, "TOTAL_PRODUTOS");
    DBEdit_Despesas->OnEnter = entraValor(old_despesas_acessorias, "DESPESAS_ACESSORIAS");
    DBEdit_Despesas->OnExit = saiValor(new_despesas_acessorias, "DESPESAS_ACESSORIAS");
    DBEdit_Descontos->OnEnter = entraValor(old_descontos, "DESCONTOS");
    DBEdit_Descontos->OnExit = saiValor(new_descontos, "DESCONTOS");
    for (TDBEdit *e : {DBEdit_Frete, DBEdit_IPI, DBEdit_ValorServico, DBEdit_ST})
        e->OnExit = [this](TObject *) {
            const auto s = Lista->Q_Nota_Entrada.State();
            if ((s == dsInsert || s == dsEdit) && H("TOTAL_PRODUTOS")->AsCurrency() > Currency())
                Valor_Total(nullptr);
        };
    Q_Parametros.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    FirstTabField = DBEdit_Codigo;
    // The editor always edits the list's header record.
    MainTable = &lista->Q_Nota_Entrada;
    F_Outra_Tributacao = CreateForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(nullptr, this);
    F_Item = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr, this);
    F_Nota_Entrada_Detalhe_Item_Novo = F_Item;
    F_Tributacao = CreateForm<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(nullptr, this);
    setMinimumSize(1000, 600);
}

TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo()
{
    view_ItensEntrada->SetDataSource(nullptr);
    view_Tributacao->SetDataSource(nullptr);
    view_OutrosImpostos->SetDataSource(nullptr);
    view_Titulo_Pagar->SetDataSource(nullptr);
    cbModalidadeFrete->SetListSource(nullptr);
    if (F_Outra_Tributacao)
        F_Outra_Tributacao->Free();
    if (F_Item)
        F_Item->Free();
    if (F_Tributacao)
        F_Tributacao->Free();
}

TField *TF_Nota_Entrada_Detalhe_Novo::H(const char *campo) const
{
    return Lista->Q_Nota_Entrada.FieldByName(QString::fromLatin1(campo));
}

qint64 TF_Nota_Entrada_Detalhe_Novo::Chave() const
{
    return H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
}

void TF_Nota_Entrada_Detalhe_Novo::EditaCabecalho()
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::GravaMantendoEdicao()
{
    EditaCabecalho();
    Grava();
    EditaCabecalho();
}

QString TF_Nota_Entrada_Detalhe_Novo::b_conferir_nota_Caption() const { return b_conferir_nota->Caption(); }

void TF_Nota_Entrada_Detalhe_Novo::AbreTitulosPagar()
{
    Q_Titulo_Pagar.Close();
    Q_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
    Q_Titulo_Pagar.Open();
    for (const char *c : {"MORA_DIARIA", "MULTA", "VALOR_TITULO"})
        if (TField *f = Q_Titulo_Pagar.FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    Currency total;
    for (Q_Titulo_Pagar.First(); !Q_Titulo_Pagar.Eof(); Q_Titulo_Pagar.Next())
        total += Cur(Q_Titulo_Pagar.FieldByName(QStringLiteral("VALOR_TITULO")));
    Q_Titulo_Pagar.First();
    lbTotalTitulos->SetCaption(QStringLiteral("Total: ") + FormatCurr(QStringLiteral(",0.00"), total));
    notaentrada::HabilitaBotoesVencimento(this);
}

bool TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(TObject *)
{
    const bool fechar = b_conferir_nota->Caption() == QLatin1String("&Fechar Nota");
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
    TQuery &h = Lista->Q_Nota_Entrada;
    auto campo = [&h](const char *nome) { return h.FindField(QString::fromLatin1(nome)); };
    if (TField *api = campo("IMPORTACAO_BRUMALIS_API"); api && !api->IsNull() && !api->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                                  "utilizar o cadastro de Manutenção Nota Entrada! "),
                   mtError, {mbOK});
        return false;
    }
    if (fechar && !VerificaRegraFinanceira())
        return false;
    if (H("DATA_EMISSAO")->IsNull() && !ImportacaoAutomatica) {
        MessageDlg(QStringLiteral("Data de Emissão deve ser preenchida! "), mtError, {mbOK});
        return false;
    }
    if (h.State() == dsEdit || h.State() == dsInsert)
        GravaMantendoEdicao();
    if (TField *origem = campo("ORIGEM"); origem && origem->AsString() == QLatin1String("A")) {
        MessageDlg(QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. "
                                  "Por favor Verifique."),
                   mtWarning, {mbOK});
        return false;
    }
    // The conference with the purchase orders first: open findings keep the invoice open.
    // (Findings recorded end the closing with the invoice's new situation; a refusal stops it.)
    if (fechar && !Conferencia->VerificaDivergencia())
        return Conferencia->Conferida;
    const qint64 nota = Chave();
    TDatabase *db = h.Database();
    notaentrada::TFechamentoNota fechamento(db);
    fechamento.SemUsuario = ImportacaoAutomatica;
    try {
        if (fechar)
            fechamento.Fecha(nota);
        else
            fechamento.Reabre(nota);
    } catch (const Exception &e) {
        if (ImportacaoAutomatica)
            throw;
        MessageDlg(e.Message(), mtError, {mbOK});
        return false;
    }
    Tipo_Operacao = fechar ? QStringLiteral("I") : QStringLiteral("D");
    // The reclassification message goes after the commit; one that fails stays pending.
    const QStringList erros = notaentrada::EnviaWebhooksNotaEntrada(db, nota, PostaWebhook);
    EnviaWebHooks = erros.isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
    // So does the confirmation of the operation recorded for the tax authority.
    const QStringList manifestos = fechar ? notaentrada::EnviaManifestosPendentes(db, nota) : QStringList();

    if (h.State() == dsEdit || h.State() == dsInsert)
        h.Cancel();
    ReabreNotaMantendoPosicao(nota);
    EditaCabecalho();
    const QString situacao = H("SITUACAO")->AsString();
    const bool livre = !notaentrada::SituacaoTravaNota(situacao);
    // The reception's comparison read again, the screen and the transport tab by the new situation.
    Conferencia->Recepcao->Abre();
    ativaDesativaTela(livre);
    habilitaDesabilitaCampos();
    if (PageControl1->ActivePage() == TabSheetCusto)
        AbreTitulosPagar();
    Transporte->HabilitaTransporte();
    if (!erros.isEmpty())
        MessageDlg(erros.join(QLatin1Char('\n')) + QStringLiteral("\nA mensagem fica pendente e será enviada novamente."),
                   mtWarning, {mbOK});
    if (!manifestos.isEmpty() && !ImportacaoAutomatica)
        MessageDlg(manifestos.join(QLatin1Char('\n')), mtWarning, {mbOK});
    return true;
}

// The key field counts as enabled while the model shows it: a screen locked by the invoice's
// situation (a closed invoice being reopened) keeps the stored key and its checks.
bool TF_Nota_Entrada_Detalhe_Novo::ChaveHabilitada() const { return !DBEdit_Chave->isHidden(); }

void TF_Nota_Entrada_Detalhe_Novo::FocaModelo()
{
    PageControl1->SetActivePage(TabSheetItens);
    if (isVisible() && DBEdit_Modelo->isEnabled())
        DBEdit_Modelo->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::FocaSerie()
{
    if (isVisible() && DBEdit_Serie->isEnabled())
        DBEdit_Serie->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::FocaParte()
{
    if (isVisible() && DBEdit_Codigo->isEnabled())
        DBEdit_Codigo->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::PreparaNovo()
{
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit_Empresa, DBEdit_Entrada, DBEdit_Emissao})
        w->setEnabled(true);
    DBEdit_Empresa->SetColor(clWindow);
}

void TF_Nota_Entrada_Detalhe_Novo::PreparaAlteracao()
{
    DBEdit_Empresa->setEnabled(false);
    DBEdit_Empresa->SetColor(clMenu);
    DBEdit_Entrada->setEnabled(false);
    PageControl1->SetActivePage(TabSheetItens);
}

void TF_Nota_Entrada_Detalhe_Novo::TravaCategoriaEmpresa(bool categoria, bool empresa)
{
    if (categoria) {
        DBEdit28->setEnabled(false);
        DBEdit28->SetColor(clMenu);
        b_categoria->SetEnabled(false);
    }
    if (empresa) {
        DBEdit_Empresa->setEnabled(false);
        DBEdit_Empresa->SetColor(clMenu);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::FormShow(TObject *Sender)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    v_credito_icms_ativo_permanente = 0;
    vRealizaApontamentoRetornoNotaRemessa = 0;
    OnCommit = [this](bool exclusao) { EnviaWebhookReclassificacao(exclusao); };
    for (QWidget *g : std::initializer_list<QWidget *>{gbRecepcaoProduto, gbContratoDespesas, gbBoletimOcorrencia,
                                                       cxDB_RegraFinanceira, gbOrdemCompraAnimais, gbOrdemCompra,
                                                       gbOrdemAbastecimento, pnSolicitante})
        g->setVisible(false);
    TF_DetailGrid2::FormShow(Sender);
    m_recepcaoCarregada = H("ID_RECEPCAO_PRODUTO")->Value();
    vNFE_Produtor_Rural = 0;
    utilizaQuantidadeCaixa = 0;
    auxT = h.State() != dsInsert;
    valida_ordem_compra_animais = true;
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    Q_Parametros.Open();
    AbreItens();
    AbreOutrosImpostos();
    PageControl1->SetActivePage(TabSheetItens);
    const bool documento = RetornaConfiguracao(QStringLiteral("Documento_Nota_Entrada")).toInt() == 1;
    const bool complemento = RetornaConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    DBEdit_Documento->SetVisible(documento);
    DBEdit_NumeroComplemento->SetVisible(complemento);
    if (QWidget *a = findChild<QWidget *>(QStringLiteral("lbA")))
        a->setVisible(complemento);
    qryTipoLigacao.Close();
    qryTipoLigacao.Open();
    qryGrupoTensao.Close();
    qryGrupoTensao.Open();
    ConfiguraAbaEnergia();
    tbsContabil->SetTabVisible(RetornaConfiguracao(QStringLiteral("Utiliza_Objeto_Custo_Entrada")).toInt() == 1);
    Transporte->Abre();
    DBEdit28Exit(nullptr);
    ConfiguraPaineisComissao();
    CartaFrete->Abre();
    OrdensAbastecimento->Abre();
    RateioFrete->Abre();
    Conferencia->Recepcao->ConfiguraPorCategoria();
    DocumentosRelacionados->Abre();
    OrdensAnimais->Abre();
    Invoices->Abre();
    const bool inserindo = h.State() == dsInsert;
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit28, b_categoria, DBEdit31})
        w->setEnabled(inserindo);
    DBEdit28->SetColor(inserindo ? clWindow : clMenu);
    DBEdit31->SetColor(inserindo ? clWindow : clMenu);
    const QString situacao = H("SITUACAO")->AsString();
    b_conferir_nota->SetEnabled(situacao != QLatin1String("C") && situacao != QLatin1String("R"));
    if (h.State() == dsEdit)
        numero_antigo = H("NOTA_ENTRADA")->AsString();
    else
        numero_antigo.clear();
    old_total_produtos = new_total_produtos = Cur(H("TOTAL_PRODUTOS"));
    old_descontos = new_descontos = Cur(H("DESCONTOS"));
    old_despesas_acessorias = new_despesas_acessorias = Cur(H("DESPESAS_ACESSORIAS"));
    F_Item->configurarCampoDesconto(0, 0, false);
    const bool iva = Lista->Q_ConfigErp.Active() &&
                     Lista->Q_ConfigErp.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860;
    gbTributacao->SetCaption(iva ? QStringLiteral("IVA") : QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    habilitaDesabilitaCampos();
    ativaDesativaTela(!notaentrada::SituacaoTravaNota(situacao));
    exibePageControlInferior();
    // An invoice of origin "R" takes neither items nor payables here.
    if (H("ORIGEM")->AsString() == QLatin1String("R"))
        for (TSpeedButton *b : {b_add_item, b_exclui_item})
            b->SetEnabled(false);
    cbCampoPesq->SetItemIndex(0);
    edtPesq->SetText(QString());
    vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
    AbreAbasComplementares();
    if (inserindo) {
        if (DBEdit28->isEnabled())
            DBEdit28->SetFocus();
    } else if (DBEdit_Nota->isEnabled()) {
        DBEdit_Nota->SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status)
{
    const QString situacao = H("SITUACAO")->AsString();
    b_conferir_nota->SetCaption(status || situacao == QLatin1String("O") ? QStringLiteral("&Fechar Nota")
                                                                         : QStringLiteral("&Reabrir Nota"));
    HabilitaEdicao(pnTopoEsquerdo, status);
    for (TSpeedButton *b : {b_add_item, b_exclui_item, b_MarcarTodos, b_DesmarcarTodos, b_gera_tributacao})
        b->SetEnabled(status);
    view_ItensEntrada->SetReadOnly(!status);
    if (QWidget *totais = findChild<QWidget *>(QStringLiteral("pnTotais")))
        HabilitaEdicao(totais, status);
    DBEdit_ValorTotal->SetReadOnly(true);
    Edit1->setEnabled(status);
    b_add_tributacao->SetEnabled(status);
    b_adiciona_tributacao->SetEnabled(status);
    b_exclui_tributacao->SetEnabled(status);
    if (status)
        HabilitaTributacao();
    HabilitaOutrosImpostos();
    // The header's right side and its lower tabs follow the whole header.
    HabilitaEdicao(pnTopoDireito, status);
    HabilitaEdicao(PageControl2, status);
    if (Boletins)
        Boletins->Habilita();
    if (OrdensAnimais)
        OrdensAnimais->Habilita();
    if (Invoices)
        Invoices->Habilita();
    // Closed, cancelled or denied invoices still open their items for viewing.
    if (!status)
        b_modifica_item->SetEnabled(true);
    // The expense contract changes only while the invoice is open or divergent.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit_Contrato, btnContrato, edtParcela, btnParcela, edtDataVencimento})
        w->setEnabled(situacao == QLatin1String("A") || situacao == QLatin1String("D"));
    // An invoice imported from its XML keeps what the document said: only its IPI value may be put
    // right while it is not closed, cancelled, denied or awaiting analysis.
    if (H("IMPORTADA")->AsInteger() == 1 && Lista->Q_Nota_Entrada.State() != dsInsert) {
        for (QWidget *w : std::initializer_list<QWidget *>{pnPropriedadeRural, tbsTransporte, tbsContabil, tbsEnergia, gbRecepcaoProduto})
            HabilitaEdicao(w, false);
        for (TDBEdit *e : {DBEdit_Chave, DBEdit_PesoBruto, DBEdit_PesoLiquido})
            e->SetReadOnly(true);
        b_add_item->SetEnabled(false);
        const bool ipi = situacao != QLatin1String("C") && situacao != QLatin1String("F") && situacao != QLatin1String("O") &&
                         situacao != QLatin1String("R");
        DBEdit_IPI->setEnabled(ipi);
        DBEdit_IPI->SetReadOnly(!ipi);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos()
{
    if (!Q_Item_Entrada.Active())
        AbreItens();
    const bool temItemOuTitulo =
        !Q_Item_Entrada.IsEmpty() ||
        !Valor(QStringLiteral("SELECT 1 FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = :N LIMIT 1"),
               {{QStringLiteral("N"), Chave()}}).isNull();
    for (TDBEdit *e : {DBEdit_Nota, DBEdit_Documento, DBEdit_NumeroComplemento, DBEdit_Codigo, DBEdit_CNPJ, DBEdit31,
                       DBEdit_Especie, DBEdit_Serie})
        e->setEnabled(!temItemOuTitulo);
    for (TDBDateEdit *e : {DBEdit_Entrada, DBEdit_Emissao}) {
        e->setEnabled(!temItemOuTitulo);
        e->SetReadOnly(temItemOuTitulo);
    }
    if (!temItemOuTitulo)
        DBEdit_Nota->setEnabled(DBEdit28->isEnabled() || Lista->Q_Nota_Entrada.State() != dsInsert);
}

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(TObject *)
{
    const QString situacao = H("SITUACAO")->AsString();
    if (PageControl1->ActivePage() == TabSheetImpostos && gbTributacao->Visible()) {
        if (Valor(QStringLiteral("SELECT 1 FROM erp_mat.tributacao_entrada WHERE sequencial_nota_entrada = :N LIMIT 1"),
                  {{QStringLiteral("N"), Chave()}}).isNull())
            Executa(QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(:N)"), {{QStringLiteral("N"), Chave()}});
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT DISTINCT codigo_natureza_operacao FROM erp_mat.tributacao_entrada "
                                     "WHERE sequencial_nota_entrada = :N ORDER BY 1"));
        q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
        q.Open();
        Edit1->Items->Clear();
        for (; !q.Eof(); q.Next())
            Edit1->Items->Add(q.Fields[0]->AsString());
        if (Edit1->Items->Count() > 0)
            Edit1->SetItemIndex(0);
        else
            lbNomeCfop->SetCaption(QString());
        AtualizaGridsTributacao();
        AbreOutrosImpostos();
    }
    const bool fechada = situacao == QLatin1String("F");
    if (PageControl1->ActivePage() == TabSheetItens) {
        AbreItens();
        // Items generated on the database side, once, for an invoice that has none (saved first
        // unless it is closed).
        if (Q_Item_Entrada.IsEmpty() && RetornaConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt() == 1) {
            if (!fechada)
                GravaMantendoEdicao();
            Executa(QStringLiteral("SELECT erp_mat.pkg_item_entrada__gera_item_entrada(:N)"), {{QStringLiteral("N"), Chave()}});
            AbreItens();
        }
    }
    habilitaDesabilitaCampos();
    if (PageControl1->ActivePage() == TabSheetCusto) {
        if (!fechada)
            GravaMantendoEdicao();
        // The freight's cost is generated for invoices entered under the cost system.
        const QVariant inicio = RetornaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
        if (!inicio.isNull() && !inicio.toString().isEmpty() && !H("DATA_ENTRADA")->IsNull() &&
            DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime()) >= inicio.toDate())
            Executa(QStringLiteral("SELECT erp_mat.pkg_nota_entrada_custo__gera_custo_nota_frete(:N)"),
                    {{QStringLiteral("N"), Chave()}});
        AbreTitulosPagar();
        DistribuicaoCusto->AbreDistribuicao();
    }
    // A new invoice keeps its entry date once it has payables.
    if (!auxT) {
        const bool titulos =
            !Valor(QStringLiteral("SELECT 1 FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = :N LIMIT 1"),
                   {{QStringLiteral("N"), Chave()}}).isNull();
        DBEdit_Entrada->setEnabled(!titulos);
        DBEdit_Entrada->SetReadOnly(titulos);
    }
    ativaDesativaTela(!notaentrada::SituacaoTravaNota(situacao));
    // The typed lines are added and deleted from the lines' menu (Ins, Ctrl+Del).
    pnBotoesTributacao->SetVisible(false);
    AtivaAbasComplementares();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(TObject *Sender)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    Q_Parametros.Open();
    TQuery cat;
    cat.SQL.SetText(QStringLiteral(
        "SELECT c.*, m.codigo AS codigo_modelo_documento_efd, m.descricao AS desc_modelo_documento_efd, m.especie_padrao, "
        "CASE WHEN m.formato_serie IS NOT NULL AND m.serie_padrao ~ '^[0-9]+$' "
        "     THEN ltrim(to_char(m.serie_padrao::numeric, m.formato_serie)) ELSE m.serie_padrao END AS serie_padrao, "
        "CASE WHEN c.ativa = 1 AND (c.utiliza_permissao_usuario = 0 OR EXISTS (SELECT 1 FROM erp_mat.categoria_entrada_usuario u "
        "  WHERE u.sequencial_categoria_entrada = c.sequencial_categoria_entrada AND u.usuario = upper(session_user))) "
        "     THEN 1 ELSE 0 END AS permitida "
        "FROM erp_mat.categoria_nota_entrada c "
        "LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = c.id_modelo_documento_efd "
        "WHERE c.sequencial_categoria_entrada = :C"));
    cat.ParamByName(QStringLiteral("C"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    auto c = [&](const char *nome) { return cat.FieldByName(QString::fromLatin1(nome)); };
    if (!cat.IsEmpty())
        NFE_transferenciaICMS = c("NOTA_TRANSFERENCIA_ICMS")->AsInteger();
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    ConfiguraPaineisComissao();
    const bool nova = h.State() == dsInsert;
    if (nova || H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value() != H("SEQUENCIAL_CATEGORIA_ENTRADA")->OldValue()) {
        if (!cat.IsEmpty() && c("PERMITIDA")->AsInteger() == 1) {
            H("NOME_CATEGORIA")->SetAsString(c("DESCRICAO")->AsString().left(40));
            H("CATEGORIA_NOTA_COMPLEMENTO")->SetAsInteger(c("NOTA_COMPLEMENTO")->AsInteger());
        } else {
            H("NOME_CATEGORIA")->SetAsString(QString());
            H("CATEGORIA_NOTA_COMPLEMENTO")->Clear();
        }
    }
    vInformarQtdeAuxMovEstoque = 0;
    if (cat.IsEmpty()) {
        ConfiguraSolicitante();
        m_transporteCategoria = m_freteCategoria = m_volumesCategoria = false;
        ConfiguraAbaTransporte();
        exibePageControlInferior();
        return;
    }
    vNFE_Produtor_Rural = c("NFE_PRODUTOR_RURAL")->AsInteger();
    vRealizaApontamentoRetornoNotaRemessa = c("REALIZAR_APONTAMENTO_RET_REM")->AsInteger();
    utilizaQuantidadeCaixa = c("UTILIZA_QUANTIDADE_CAIXA")->AsInteger();
    solicita_boletim_ocorrencia = c("SOLICITAR_BOLETIM_OCORRENCIA")->AsInteger();
    contrato_despesa = c("CONTRATO_DESPESA")->AsInteger();
    obriga_ordem_compra = c("OBRIGATORIO_ORDEM_COMPRA")->IsNull() ? 1 : c("OBRIGATORIO_ORDEM_COMPRA")->AsInteger();
    Estoque = c("ESTOQUE")->AsInteger();
    FsolicitarBoletimOcorrencia = c("SOLICITAR_BOLETIM_OCORRENCIA")->AsInteger();
    v_nf_importacao_cat108 = c("IMPORTACAO")->AsInteger() == 1 && c("PORTARIA_CAT108_2013")->AsInteger() == 1;
    v_credito_icms_ativo_permanente = c("CREDITO_ICMS_ATIVO_PERMANENTE")->AsInteger();
    // An ICMS credit on fixed assets carries no amounts of goods or services.
    {
        const bool ativo = v_credito_icms_ativo_permanente == 1;
        const std::pair<TDBEdit *, const char *> valores[] = {{DBEdit_TotalProdutos, "TOTAL_PRODUTOS"}, {DBEdit_Descontos, "DESCONTOS"},
                                                               {DBEdit_Despesas, "DESPESAS_ACESSORIAS"},
                                                               {DBEdit_ValorServico, "VALOR_SERVICO"}, {DBEdit_ValorTotal, "VALOR_TOTAL"}};
        for (const auto &[e, campo] : valores) {
            if (ativo && (H(campo)->IsNull() || H(campo)->AsCurrency() != Currency()))
                H(campo)->SetAsInteger(0);
            e->setEnabled(!ativo);
            e->SetColor(ativo ? clMenu : clWindow);
        }
    }
    if (Lista->vCalculoFaturamento == QLatin1String("METODO_M"))
        vInformarQtdeAuxMovEstoque = c("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->AsInteger();
    // The purchase document the category asks for: one group of the header's right side.
    gbRecepcaoProduto->SetVisible(c("SOLICITA_NUMERO_RECEPCAO")->AsInteger() == 1);
    exige_ordem_abastecimento = 0;
    if (c("SOLICITAR_BOLETIM_OCORRENCIA")->AsInteger() == 1) {
        gbBoletimOcorrencia->SetVisible(true);
        gbOrdemCompra->SetVisible(false);
        gbOrdemAbastecimento->SetVisible(false);
        solicita_boletim_ocorrencia = 1;
        cxDB_RegraFinanceira->SetVisible(VerificaNovaDevolucaoFinanceira());
        Boletins->AbreBoletins();
    } else if (c("EXIGE_ORDEM_ABASTECIMENTO")->AsInteger() == 1) {
        gbOrdemAbastecimento->SetVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{gbBoletimOcorrencia, cxDB_RegraFinanceira, gbOrdemCompra})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
        exige_ordem_abastecimento = 1;
    } else if (c("CONTRATO_DESPESA")->AsInteger() == 1) {
        gbContratoDespesas->SetVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{gbOrdemCompra, gbBoletimOcorrencia, cxDB_RegraFinanceira,
                                                           gbOrdemAbastecimento, gbOrdemCompraAnimais})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
    } else {
        gbOrdemCompra->SetVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{gbContratoDespesas, gbBoletimOcorrencia, cxDB_RegraFinanceira,
                                                           gbOrdemAbastecimento})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
    }
    if (c("EXIGE_ORDEM_COMPRA_ANIMAIS")->AsInteger() == 1) {
        gbOrdemCompraAnimais->SetVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{gbBoletimOcorrencia, cxDB_RegraFinanceira, gbOrdemCompra})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
    } else {
        gbOrdemCompraAnimais->SetVisible(false);
    }
    if (Invoices)
        Invoices->TabInvoice->SetTabVisible(c("UTILIZA_INVOICE")->AsInteger() == 1);
    ConfiguraSolicitante();
    if (nova) {
        H("EH_FRETE")->SetAsInteger(c("FRETE")->AsInteger());
        H("CREDITO_CIAP")->SetAsInteger(c("CREDITO_CIAP")->AsInteger());
        H("EXIGE_OS_MNT_APLICACAO_DIRETA")->SetAsInteger(c("EXIGE_OS_MNT_APLICACAO_DIRETA")->AsInteger());
        H("DEVOLUCAO")->SetAsInteger(c("DEVOLUCAO")->AsInteger());
        H("IMPORTACAO")->SetAsInteger(c("IMPORTACAO")->AsInteger());
        H("EXIGE_ORDEM_COMPRA_ANIMAIS")->SetAsInteger(c("EXIGE_ORDEM_COMPRA_ANIMAIS")->AsInteger());
    }
    H("IMPRIME_NOTA")->SetAsInteger(c("IMPRIME_NOTA_DEVOLUCAO")->AsInteger());
    if (nova && !c("CODIGO_MODELO_DOCUMENTO_EFD")->IsNull()) {
        H("CODIGO_MODELO_DOCUMENTO")->SetAsString(c("CODIGO_MODELO_DOCUMENTO_EFD")->AsString());
        H("DESCRICAO_MODELO_DOCUMENTO")->SetAsString(c("DESC_MODELO_DOCUMENTO_EFD")->AsString());
        H("ID_MODELO_DOCUMENTO_EFD")->SetAsVariant(c("ID_MODELO_DOCUMENTO_EFD")->Value());
        if (!c("SERIE_PADRAO")->IsNull())
            H("SERIE")->SetAsString(c("SERIE_PADRAO")->AsString());
        if (!c("ESPECIE_PADRAO")->IsNull())
            H("ESPECIE")->SetAsString(c("ESPECIE_PADRAO")->AsString());
    }
    if (vNFE_Produtor_Rural == 1 && !Q_Parametros.IsEmpty()) {
        if (TField *e = Q_Parametros.FindField(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL")))
            H("ESPECIE")->SetAsString(e->AsString());
        if (TField *s = Q_Parametros.FindField(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL")))
            H("SERIE")->SetAsString(s->AsString());
    }
    const bool frete = c("FRETE")->AsInteger() == 1;
    L_UFDestino->SetVisible(frete);
    DBEdit_UFDestino->SetVisible(frete);
    if (!frete && !H("UF_DESTINO")->IsNull())
        H("UF_DESTINO")->Clear();
    const bool livro = c("LIVRO_FISCAL")->AsInteger() == 1 || c("INCLUIR_ESC_PIS_COFINS")->AsInteger() == 1;
    TabSheetImpostos->SetTabVisible(livro || c("CONTA_DEBITO")->AsInteger() == 1);
    gbTributacao->SetVisible(livro);
    gbOutrosImpostos->SetVisible(c("CONTA_DEBITO")->AsInteger() == 1);
    // The party.
    const bool devolucao = c("DEVOLUCAO")->AsInteger() == 1;
    HabilitaFornecedorOuCliente(devolucao);
    if (devolucao) {
        if (!H("CODIGO_FORNECEDOR")->IsNull())
            H("CODIGO_FORNECEDOR")->Clear();
    } else if (!H("CODIGO_CLIENTE")->IsNull()) {
        H("CODIGO_CLIENTE")->Clear();
    }
    // The origin invoice of a complement.
    const bool complemento = c("NOTA_COMPLEMENTO")->AsInteger() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{L_NotaComplemento, L_SerieComplemento, DBEdit_NotaComplemento,
                                                       DBEdit_SerieComplemento, b_NF_Origem})
        w->setVisible(complemento);
    if (!complemento) {
        if (!H("NOTA_COMPLEMENTO")->IsNull())
            H("NOTA_COMPLEMENTO")->Clear();
        if (!H("SERIE_COMPLEMENTO")->IsNull())
            H("SERIE_COMPLEMENTO")->Clear();
    }
    // Numbering: an invoice the company numbers as its own NF-e, or a return it numbers itself,
    // takes the series and species of its kind here; its number is drawn from the company's
    // counter when it is saved (the counter's row stays locked until the save ends), so that two
    // clerks never get the same number and a number is not spent on an invoice never saved.
    const bool numeraPorNFe = Lista->utiliza_nfe == 1 && c("IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 1;
    auto parametro = [&](const char *campo) {
        TField *p = Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FindField(QString::fromLatin1(campo)) : nullptr;
        return p ? p->AsString() : QString();
    };
    auto seriePor = [&](const char *serie, const char *especie) {
        if (!parametro(serie).isEmpty())
            H("SERIE")->SetAsString(parametro(serie));
        if (!parametro(especie).isEmpty())
            H("ESPECIE")->SetAsString(parametro(especie));
    };
    if (nova && c("IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 1) {
        if (numeraPorNFe) {
            if (vNFE_Produtor_Rural == 1)
                seriePor("SERIE_NFE_ENT_PRODUTOR_RURAL", "ESPECIE_NFE_ENT_PRODUTOR_RURAL");
            else if (devolucao)
                seriePor("SERIE_DEVOLUCAO_SAIDA", "ESPECIE_DEVOLUCAO_SAIDA");
            else
                seriePor("SERIE_MATERIA_PRIMA", "ESPECIE_MATERIA_PRIMA");
        } else if (devolucao && parametro("CONTROLA_NUMERACAO_NOTA") == QLatin1String("1")) {
            seriePor("SERIE_MATERIA_PRIMA", "ESPECIE_MATERIA_PRIMA");
        }
    }
    if (nova)
        H("ORIGEM")->SetAsString(numeraPorNFe ? QStringLiteral("D") : QStringLiteral("M"));
    for (TDBEdit *e : {DBEdit_Especie, DBEdit_Serie, DBEdit_Nota, DBEdit_Documento, DBEdit_NumeroComplemento})
        e->setEnabled(!numeraPorNFe);
    if (nova && H("CODIGO_MODELO_DOCUMENTO")->AsString() == QLatin1String("55"))
        H("ESPECIE")->SetAsString(QStringLiteral("NFe"));
    tbsContabil->SetTabVisible(RetornaConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);
    m_transporteCategoria = c("REGISTRO_88_GRF")->AsInteger() == 1 || c("IMPORTACAO")->AsInteger() == 1 ||
                            c("NFE_ESTORNO")->AsInteger() == 1;
    m_volumesCategoria = c("IMPORTACAO")->AsInteger() == 1 || c("NFE_ESTORNO")->AsInteger() == 1;
    m_freteCategoria = frete;
    Conferencia->Recepcao->ConfiguraPorCategoria();
    RateioFrete->Abre();
    ConfiguraAbaTransporte();
    ConfiguraAbaEnergia();
    exibePageControlInferior();
    Transporte->HabilitaTransporte();
    Transporte->v_sequencial_categoria_entrada_old = H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    if (nova)
        Transporte->v_codigo_modelo_documento_old = H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
    if (Sender) {
        for (TDBEdit *e : {DBEdit_CNPJ, DBEdit_Nota, DBEdit_Documento, DBEdit_NumeroComplemento, DBEdit_NotaComplemento,
                           DBEdit_SerieComplemento})
            if (e->isVisible() && e->isEnabled()) {
                e->SetFocus();
                break;
            }
    }
}

void TF_Nota_Entrada_Detalhe_Novo::Grava()
{
    TQuery &h = Lista->Q_Nota_Entrada;
    const QString situacao = H("SITUACAO")->AsString();
    QString log;
    if (situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R")) {
        // A purchase without purchase order names the employee who asked for it.
        if (gbOrdemCompra->Visible() && pnSolicitante->Visible() && H("CODIGO_FUNCIONARIO")->IsNull() &&
            Valor(QStringLiteral("SELECT 1 FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :N LIMIT 1"),
                  {{QStringLiteral("N"), Chave()}}).isNull()) {
            PageControl1->SetActivePage(TabSheetItens);
            if (isVisible() && DBEdit11->isEnabled())
                DBEdit11->SetFocus();
            RecusaNota(QStringLiteral("Informe o solicitante da ordem de compra!"));
        }
        if (auxT && !numero_antigo.isEmpty() && H("NOTA_ENTRADA")->AsString() != numero_antigo)
            log = QStringLiteral("(Alteração) Numero Antigo da Nota: %1 - Numero Novo da Nota: %2 - Usuário: %3 - Data: %4")
                      .arg(numero_antigo, H("NOTA_ENTRADA")->AsString(), UsuarioAtual(),
                           DateToStr(DateOf(DataHoraServidor())));
    }
    m_webhookAposCommit = false;
    TF_DetailGrid2::Grava();
    // The message owed by the commit hook goes out now that the save is committed; a failure
    // leaves it pending in the outbox (and the invoice saved).
    if (m_webhookAposCommit && !h.Database()->InTransaction()) {
        m_webhookAposCommit = false;
        const QStringList erros = notaentrada::EnviaWebhooksNotaEntrada(h.Database(), Chave(), PostaWebhook);
        if (erros.isEmpty())
            EnviaWebHooks = QStringLiteral("N");
        else
            MessageDlg(erros.join(QLatin1Char('\n')) + QStringLiteral("\nA mensagem fica pendente e será enviada novamente."),
                       mtWarning, {mbOK});
    }
    if (!log.isEmpty()) {
        GravaLogAuditoria(log, QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
        numero_antigo = H("NOTA_ENTRADA")->AsString();
    }
    auxT = true;
}

void TF_Nota_Entrada_Detalhe_Novo::TravaDataEntrada()
{
    const QVariant inicio = RetornaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    DBEdit_Entrada->setEnabled(!(!inicio.isNull() && !H("DATA_ENTRADA")->IsNull() &&
                                 inicio.toDate() > DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime())));
}

void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior()
{
    PageControl2->SetVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(TObject *)
{
    if (!b_categoria->Enabled())
        return;
    EditaCabecalho();
    H("CODIGO_FUNCIONARIO")->Clear();
    H("NOME")->Clear();
    if (!DBEdit28->isEnabled())
        return;
    if (isVisible())
        DBEdit28->SetFocus();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT c.descricao AS \"Descrição\", c.sequencial_categoria_entrada AS \"Código\"\n"
        "  FROM erp_mat.categoria_nota_entrada c\n"
        " WHERE c.ativa = 1 AND (coalesce(c.utiliza_permissao_usuario, 0) = 0 OR EXISTS (\n"
        "       SELECT 1 FROM erp_mat.categoria_entrada_usuario u\n"
        "        WHERE u.sequencial_categoria_entrada = c.sequencial_categoria_entrada AND u.usuario = upper(session_user)))\n"
        " ORDER BY c.descricao"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    H("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsVariant(codigo);
    DBEdit28Exit(DBEdit28);
}

void TF_Nota_Entrada_Detalhe_Novo::EnviaWebhookReclassificacao(bool Exclusao)
{
    m_webhookAposCommit = false;
    if (Exclusao)
        return;
    if ((Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("D")) || EnviaWebHooks != QLatin1String("S"))
        return;
    if (!RecursoIntegracaoConfigurado(TReclassificacao::NomeApi, TReclassificacao::NomeRecurso) || !ExisteItemComposto(Chave()))
        return;
    // The message is written with the save (an outbox row, unless one is already pending) and
    // posted after the commit, so that no peer hears of a save that was rolled back.
    const qint64 nota = Chave();
    try {
        if (Valor(QStringLiteral("SELECT 1 FROM erp_mat.envio_webhook_nota_entrada WHERE sequencial_nota_entrada = :N "
                                 "AND operacao = :OP AND situacao = 'P' LIMIT 1"),
                  {{QStringLiteral("N"), nota}, {QStringLiteral("OP"), Tipo_Operacao}})
                .isNull())
            Executa(QStringLiteral("INSERT INTO erp_mat.envio_webhook_nota_entrada (id_envio, sequencial_nota_entrada, operacao) "
                                   "VALUES (nextval('erp_mat.sq_envio_webhook_nota_entrada'), :N, :OP)"),
                    {{QStringLiteral("N"), nota}, {QStringLiteral("OP"), Tipo_Operacao}});
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks ") + e.Message());
    }
    m_webhookAposCommit = true;
}

void TF_Nota_Entrada_Detalhe_Novo::FormClose(TObject *Sender, TCloseAction &Action)
{
    if (Invoices && !Invoices->ConfirmaSaida()) {
        Action = caNone;
        return;
    }
    if (Lista->Q_Nota_Entrada.Active() && !Lista->Q_Nota_Entrada.IsEmpty() && H("SITUACAO")->AsString() == QLatin1String("D") &&
        MessageDlg(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes) {
        Action = caNone;
        EditaCabecalho();
        return;
    }
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action != caNone)
        Q_Item_Entrada.Close();
}
