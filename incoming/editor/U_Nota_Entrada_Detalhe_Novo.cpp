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

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QRegularExpression>

#include <cmath>

bool ImportacaoAutomatica = false;
QPointer<TF_Nota_Entrada_Detalhe_Novo> F_Nota_Entrada_Detalhe_Novo;

using namespace erp::incoming;

namespace {

[[noreturn]] void RecusaNota(const QString &texto, TMsgDlgType tipo = mtError)
{
    MessageDlg(texto, tipo, {mbOK});
    Abort();
}

// A refusal of the item rules: during an unattended import it raises for the importer to record.
[[noreturn]] void RecusaItem(const QString &texto, TMsgDlgType tipo = mtError)
{
    if (ImportacaoAutomatica)
        throw Exception(QStringLiteral("Multi CTe importado com inconsistências."));
    RecusaNota(texto, tipo);
}

using item_entrada::Valor;  // the first column of the first row, Null when none

void Executa(const QString &sql, const QVariantMap &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.ExecSQL();
}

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

Currency Cur(const TField *f) { return f->IsNull() ? Currency() : f->AsCurrency(); }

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

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(bool Devolucao)
{
    ModoCliente = Devolucao;
    ConfiguraParte();
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraParte()
{
    L_Parte->SetCaption(ModoCliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit_Codigo->SetDataField(ModoCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdit_CNPJ->SetDataField(ModoCliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText_Parte->SetDataField(ModoCliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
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

void TF_Nota_Entrada_Detalhe_Novo::AbreItens()
{
    vSelecao = true;
    Q_Item_Entrada.Close();
    Q_Item_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
    Q_Item_Entrada.Open();
    vSelecao = false;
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

void TF_Nota_Entrada_Detalhe_Novo::ParteExit(TObject *Sender)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit) {
        vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
        AlternaCamposTransparentes();
        return;
    }
    const bool porCnpj = Sender == DBEdit_CNPJ;
    TDBEdit *deixado = porCnpj ? DBEdit_CNPJ : DBEdit_Codigo;
    if (deixado->Text().trimmed().isEmpty()) {
        TDBEdit *outro = porCnpj ? DBEdit_Codigo : DBEdit_CNPJ;
        if (TField *f = h.FindField(outro->DataField()); f && !f->IsNull())
            f->Clear();
    }
    try {
        if (ModoCliente)
            CarregaCliente(porCnpj);
        else
            CarregaFornecedor(porCnpj);
        // A rural property's state is the party's state of the invoice.
        if (!H("ID_PROPRIEDADE_RURAL")->IsNull()) {
            const QVariant uf = Valor(QStringLiteral(
                "SELECT /*PRG #6753*/ ci.uf FROM erp_pec.propriedade_rural p JOIN erp_fin.cep ce ON ce.cep = p.cep "
                "JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade WHERE p.id_propriedade = :P"),
                {{QStringLiteral("P"), H("ID_PROPRIEDADE_RURAL")->Value()}});
            if (!uf.isNull())
                H("UF_CLIENTE_FORNECEDOR")->SetAsVariant(uf);
        }
    } catch (...) {
        vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
        AlternaCamposTransparentes();
        throw;
    }
    vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
    AlternaCamposTransparentes();
    // The carrier of a CT-e follows its issuer.
    Transporte->AtualizaTransportadoraCTe();
    Transporte->v_codigo_cliente_old = H("CODIGO_CLIENTE")->AsString().trimmed();
    Transporte->v_codigo_fornecedor_old = H("CODIGO_FORNECEDOR")->AsString().trimmed();
}

void TF_Nota_Entrada_Detalhe_Novo::CarregaFornecedor(bool porCnpj)
{
    // The same supplier as when the field was entered: nothing is read again or cleared.
    const QString codigoAtual = H("CODIGO_FORNECEDOR")->AsString();
    if (!porCnpj && !codigoAtual.isEmpty() && codigoAtual != QLatin1String("0") && codigoAtual == vCGCFornecedorold)
        return;
    const QString digitosCnpj = H("CGC_FORNECEDOR")->AsString().remove(QRegularExpression(QStringLiteral("\\D")));
    const QVariant codigo = H("CODIGO_FORNECEDOR")->Value();
    for (const char *c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO",
                          "VENCIMENTO_PARCELA"})
        if (TField *f = Lista->Q_Nota_Entrada.FindField(QString::fromLatin1(c)); f && !f->IsNull())
            f->Clear();
    TQuery q;
    if (porCnpj) {
        q.SQL.SetText(QStringLiteral("SELECT codigo_fornecedor AS codigo, razao_social, cgc, uf, id_entidade FROM erp_mat.fornecedor "
                                     "WHERE regexp_replace(cgc, '\\D', '', 'g') = :CGC ORDER BY codigo_fornecedor"));
        q.ParamByName(QStringLiteral("CGC"))->SetAsString(digitosCnpj);
    } else {
        q.SQL.SetText(QStringLiteral("SELECT codigo_fornecedor AS codigo, razao_social, cgc, uf, id_entidade FROM erp_mat.fornecedor "
                                     "WHERE codigo_fornecedor = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsVariant(codigo);
    }
    const bool procura = porCnpj ? !digitosCnpj.isEmpty() : !codigo.isNull();
    if (procura)
        q.Open();
    for (const char *c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                          "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"})
        if (!H(c)->IsNull())
            H(c)->Clear();
    if (!procura || q.IsEmpty()) {
        VerificaPropriedadeRural();
        return;
    }
    auto preenche = [&](const QVariant &cod, const QVariant &razao, const QVariant &uf, const QVariant &cgc) {
        H("CODIGO_FORNECEDOR")->SetAsVariant(cod);
        H("CODIGO_CLIENTE_FORNECEDOR")->SetAsVariant(cod);
        H("RAZAO_SOCIAL_FORNECEDOR")->SetAsVariant(razao);
        H("NOME_CLIENTE_FORNECEDOR")->SetAsVariant(razao);
        H("UF_CLIENTE_FORNECEDOR")->SetAsVariant(uf);
        H("CGC_FORNECEDOR")->SetAsVariant(cgc);
    };
    if (q.RecordCount() == 1) {
        if (!q.FieldByName(QStringLiteral("ID_ENTIDADE"))->IsNull() &&
            EntidadeAtiva(q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsLargeInt()) == 0)
            RecusaNota(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        preenche(q.FieldByName(QStringLiteral("CODIGO"))->Value(), q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value(),
                 q.FieldByName(QStringLiteral("UF"))->Value(), q.FieldByName(QStringLiteral("CGC"))->Value());
    } else {
        // Suppliers sharing one CNPJ: the clerk chooses (cancelling leaves the supplier empty).
        QVariant cod, razao, uf;
        const QVariant cgc = q.FieldByName(QStringLiteral("CGC"))->Value();
        EscolheFornecedorPorCNPJ(cgc.toString(), cod, uf, razao);
        preenche(cod, razao, uf, cgc);
    }
    VerificaPropriedadeRural();
}

void TF_Nota_Entrada_Detalhe_Novo::EscolheFornecedorPorCNPJ(const QString &cnpj, QVariant &codigo, QVariant &uf, QVariant &razao)
{
    CriaPesquisasGlobais();
    codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT codigo_fornecedor AS \"Código\", razao_social AS \"Razão Social\", endereco AS \"Endereço\", "
                       "uf AS \"UF\" FROM erp_mat.fornecedor WHERE cgc = :CGC"),
        1, 2, 1, pgWordSearch, {}, {{QStringLiteral("CGC"), cnpj}});
    razao = uf = QVariant();
    if (codigo.isNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT razao_social, uf FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"));
    q.ParamByName(QStringLiteral("F"))->SetAsVariant(codigo);
    q.Open();
    if (q.IsEmpty()) {
        codigo = QVariant();
        return;
    }
    razao = q.Fields[0]->Value();
    uf = q.Fields[1]->Value();
}

void TF_Nota_Entrada_Detalhe_Novo::CarregaCliente(bool porCnpj)
{
    for (const char *c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                          "UF_CLIENTE_FORNECEDOR"})
        if (!H(c)->IsNull())
            H(c)->Clear();
    const QString digitosCnpj = H("CGC_CLIENTE")->AsString().remove(QRegularExpression(QStringLiteral("\\D")));
    TQuery q;
    if (porCnpj) {
        q.SQL.SetText(QStringLiteral("SELECT codigo_cliente AS codigo, razao_social, uf, cgc, id_entidade FROM erp_fin.cliente "
                                     "WHERE regexp_replace(cgc, '\\D', '', 'g') = :CGC ORDER BY codigo_cliente"));
        q.ParamByName(QStringLiteral("CGC"))->SetAsString(digitosCnpj);
    } else {
        q.SQL.SetText(QStringLiteral("SELECT codigo_cliente AS codigo, razao_social, uf, cgc, id_entidade FROM erp_fin.cliente "
                                     "WHERE codigo_cliente = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsVariant(H("CODIGO_CLIENTE")->Value());
    }
    if (porCnpj ? !digitosCnpj.isEmpty() : !H("CODIGO_CLIENTE")->IsNull())
        q.Open();
    if (q.Active() && !q.IsEmpty()) {
        if (!q.FieldByName(QStringLiteral("ID_ENTIDADE"))->IsNull() &&
            EntidadeAtiva(q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsLargeInt()) == 0)
            RecusaNota(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        H("CODIGO_CLIENTE")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO"))->Value());
        H("CODIGO_CLIENTE_FORNECEDOR")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO"))->Value());
        H("RAZAO_SOCIAL_CLIENTE")->SetAsVariant(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
        H("NOME_CLIENTE_FORNECEDOR")->SetAsVariant(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
        H("UF_CLIENTE_FORNECEDOR")->SetAsVariant(q.FieldByName(QStringLiteral("UF"))->Value());
        H("CGC_CLIENTE")->SetAsString(q.FieldByName(QStringLiteral("CGC"))->AsString());
    } else {
        for (const char *c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                              "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"})
            if (!H(c)->IsNull())
                H(c)->Clear();
    }
    VerificaPropriedadeRural();
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeRural()
{
    const QString sql = ModoCliente
        ? QStringLiteral("SELECT 1 FROM erp_fin.cliente c JOIN erp_ven.v_propriedade_rural p ON p.id_entidade = c.id_entidade "
                         "WHERE c.codigo_cliente = :P LIMIT 1")
        : QStringLiteral("SELECT 1 FROM erp_mat.fornecedor f JOIN erp_ven.v_propriedade_rural p ON p.id_entidade = f.id_entidade "
                         "WHERE f.codigo_fornecedor = :P LIMIT 1");
    const QVariant parte = H(ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->Value();
    HabilitaPropriedadeRural(!parte.isNull() && !Valor(sql, {{QStringLiteral("P"), parte}}).isNull());
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaPropriedadeRural(bool habilita)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (!habilita && (h.State() == dsInsert || h.State() == dsEdit)) {
        for (const char *c : {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
            if (!H(c)->IsNull())
                H(c)->Clear();
    }
    pnPropriedadeRural->SetVisible(habilita);
    DBEdit_Propriedade->setEnabled(habilita);
    DBEdit_Propriedade->SetReadOnly(!habilita);
    b_propriedade->SetEnabled(habilita);
}

void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(TObject *)
{
    if (!b_propriedade->Enabled())
        return;
    if (isVisible() && DBEdit_Propriedade->isEnabled())
        DBEdit_Propriedade->SetFocus();
    CriaPesquisasGlobais();
    const QString sql = QStringLiteral(
        "SELECT p.id_propriedade_rural AS \"Código\", p.inscricao AS \"Inscrição\", p.nome AS \"Nome\", p.endereco AS \"Endereço\"\n"
        "  FROM erp_ven.v_propriedade_rural p\n"
        " WHERE p.id_entidade = (SELECT id_entidade FROM %1 WHERE %2 = :PARTE)")
        .arg(ModoCliente ? QStringLiteral("erp_fin.cliente") : QStringLiteral("erp_mat.fornecedor"),
             ModoCliente ? QStringLiteral("codigo_cliente") : QStringLiteral("codigo_fornecedor"));
    const QVariant id = F_PesquisaGlobal5->Open(sql, 1, 3, 1, pgWordSearch, {},
                                                {{QStringLiteral("PARTE"), H(ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->Value()}});
    if (id.isNull())
        return;
    EditaCabecalho();
    H("ID_PROPRIEDADE_RURAL")->SetAsVariant(id);
    PropriedadeExit(DBEdit_Propriedade);
}

void TF_Nota_Entrada_Detalhe_Novo::PropriedadeExit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    if (H("ID_PROPRIEDADE_RURAL")->IsNull()) {
        H("DESC_PROPRIEDADE_RURAL")->Clear();
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #6753*/ p.descricao, ci.uf FROM erp_pec.propriedade_rural p "
                                 "LEFT JOIN erp_fin.cep ce ON ce.cep = p.cep LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade "
                                 "WHERE p.id_propriedade = :P"));
    q.ParamByName(QStringLiteral("P"))->SetAsVariant(H("ID_PROPRIEDADE_RURAL")->Value());
    q.Open();
    if (q.IsEmpty())
        return;
    if (!q.Fields[1]->IsNull())
        H("UF_CLIENTE_FORNECEDOR")->SetAsVariant(q.Fields[1]->Value());
    H("DESC_PROPRIEDADE_RURAL")->SetAsVariant(q.Fields[0]->Value());
}

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(TObject *)
{
    if (!b_fornecedor->Enabled() || !DBEdit_Codigo->isEnabled())
        return;
    if (isVisible())
        DBEdit_Codigo->SetFocus();
    vCGCFornecedorold = QStringLiteral("0");
    CriaPesquisasGlobais();
    const QVariant codigo = F_PesquisaGlobal5->Open(
        ModoCliente ? QStringLiteral("SELECT /*PRG #1754*/ c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\", "
                                     "c.cgc AS \"CGC\", c.nome_fantazia AS \"Fantasia\" FROM erp_fin.cliente c "
                                     "JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade")
                    : QStringLiteral("SELECT /*PRG #1754*/ f.razao_social AS \"Razão Social\", f.codigo_fornecedor AS \"Código\", "
                                     "f.cgc AS \"CGC\", f.nome_fantasia AS \"Fantasia\" FROM erp_mat.fornecedor f "
                                     "JOIN erp_ven.entidade e ON e.id_entidade = f.id_entidade"),
        2, 1, 1, pgWordSearch, QStringLiteral("Razão Social"));
    if (codigo.isNull())
        return;
    EditaCabecalho();
    H(ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->SetAsVariant(codigo);
    ParteExit(DBEdit_Codigo);
}

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(TObject *)
{
    if (!b_empresa->Enabled() || !DBEdit_Empresa->isEnabled())
        return;
    if (isVisible())
        DBEdit_Empresa->SetFocus();
    CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "select /*PRG #1754*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from erp_fis.empresa "
        "where erp.permissao_empresa(empresa.codigo_empresa) = 1 order by codigo_empresa"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    EditaCabecalho();
    H("CODIGO_EMPRESA")->SetAsVariant(codigo);
    if (DBEdit_Empresa->OnExit)
        DBEdit_Empresa->OnExit(DBEdit_Empresa);
}

void TF_Nota_Entrada_Detalhe_Novo::ModeloExit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT id_modelo_documento_efd, descricao FROM erp_fis.modelo_documento_efd WHERE codigo = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed());
    q.Open();
    if (q.IsEmpty()) {
        H("ID_MODELO_DOCUMENTO_EFD")->Clear();
        H("DESCRICAO_MODELO_DOCUMENTO")->Clear();
        ConfiguraAbaEnergia();
        exibePageControlInferior();
        return;
    }
    H("ID_MODELO_DOCUMENTO_EFD")->SetAsVariant(q.Fields[0]->Value());
    H("DESCRICAO_MODELO_DOCUMENTO")->SetAsString(q.Fields[1]->AsString());
    ConfiguraAbaTransporte();
    ConfiguraAbaEnergia();
    exibePageControlInferior();
    Transporte->HabilitaTransporte();
    Transporte->AtualizaTransportadoraCTe();
    Transporte->GuardaAplicados();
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

void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(TObject *)
{
    if (v_nf_importacao_cat108)
        return;
    // A failure reaches the caller and the total stays as it was (never a total of 0 that looks valid).
    EditaCabecalho();
    // The parts of the supplier's document the header keeps beside its fields, as stored.
    TQuery outras;
    outras.SQL.SetText(QStringLiteral(
        "SELECT coalesce(valor_seguro, 0) + coalesce(valor_fcp_st, 0) + coalesce(valor_ipi_devolvido, 0) "
        "- coalesce(valor_icms_desonerado, 0) FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N"));
    outras.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    outras.Open();
    const TotaisNota t{Cur(H("TOTAL_PRODUTOS")), Cur(H("DESCONTOS")), Cur(H("FRETE")), Cur(H("DESPESAS_ACESSORIAS")),
                       Cur(H("VALOR_IPI")), Cur(H("SUBSTITUICAO_ICMS")), Cur(H("VALOR_SERVICO")),
                       (outras.IsEmpty() ? Currency() : Cur(outras.Fields[0])) + Cur(H("VALOR_IMPOSTO_IMPORTACAO"))};
    H("VALOR_TOTAL")->SetAsCurrency(ValorTotalNota(t));
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(valor_icms_st), 0) AS st, coalesce(sum(valor_frete), 0) AS frete, "
                                 "coalesce(sum(valor_imposto_importacao), 0) AS ii, coalesce(sum(valor_ipi), 0) AS ipi "
                                 "FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    q.Open();
    EditaCabecalho();
    // The header's totals of the items' IPI, ST, freight and import tax are the items' sums, so
    // that the invoice's total (and its payable) holds what its items charge.
    H("VALOR_IPI")->SetAsCurrency(q.FieldByName(QStringLiteral("IPI"))->AsCurrency());
    H("SUBSTITUICAO_ICMS")->SetAsCurrency(q.FieldByName(QStringLiteral("ST"))->AsCurrency());
    H("FRETE")->SetAsCurrency(q.FieldByName(QStringLiteral("FRETE"))->AsCurrency());
    H("VALOR_IMPOSTO_IMPORTACAO")->SetAsCurrency(q.FieldByName(QStringLiteral("II"))->AsCurrency());
    Valor_Total(nullptr);
    GravaMantendoEdicao();
}

void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens()
{
    if (new_despesas_acessorias > Currency() && new_total_produtos == Currency() && Cur(H("VALOR_SERVICO")) == Currency()) {
        if (DBEdit_TotalProdutos->isVisible())
            DBEdit_TotalProdutos->SetFocus();
        RecusaNota(QStringLiteral("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"));
    }
    if (new_total_produtos == old_total_produtos && new_despesas_acessorias == old_despesas_acessorias &&
        new_descontos == old_descontos)
        return;
    if (old_despesas_acessorias <= Currency() && new_despesas_acessorias <= Currency() && old_descontos <= Currency() &&
        new_descontos <= Currency())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(max(coalesce(tributacao_alterada_manual, 0)), 0) AS maior, "
                                 "count(tributacao_alterada_manual) AS n FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    q.Open();
    if (q.FieldByName(QStringLiteral("N"))->AsInteger() == 0)
        return;
    if (q.FieldByName(QStringLiteral("MAIOR"))->AsInteger() == 1 &&
        MessageDlg(QStringLiteral("Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações "
                                  "serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?"),
                   mtWarning, {mbYes, mbNo}) != mrYes) {
        EditaCabecalho();
        H("TOTAL_PRODUTOS")->SetAsCurrency(old_total_produtos);
        H("DESCONTOS")->SetAsCurrency(old_descontos);
        H("DESPESAS_ACESSORIAS")->SetAsCurrency(old_despesas_acessorias);
        new_total_produtos = old_total_produtos;
        new_descontos = old_descontos;
        new_despesas_acessorias = old_despesas_acessorias;
        return;
    }
    RecalculaItensNota();
}

void TF_Nota_Entrada_Detalhe_Novo::RecalculaItensNota()
{
    const qint64 nota = Chave();
    const Currency produtosServicos = Cur(H("TOTAL_PRODUTOS")) + Cur(H("VALOR_SERVICO"));
    const bool descontoItem =
        Valor(QStringLiteral("SELECT coalesce(sum(valor_desconto_item), 0) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N"),
              {{QStringLiteral("N"), nota}}).toDouble() != 0;
    const Currency desconto = descontoItem ? Currency() : Cur(H("DESCONTOS"));
    AbreItens();
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
        auto i = [&](const char *c) { return Q_Item_Entrada.FieldByName(QString::fromLatin1(c)); };
        TValoresItemEntrada v;
        v.Aliquota = i("ICMS")->AsFloat();
        v.Reducao = i("REDUCAO_ICMS")->AsFloat();
        v.BaseCalculo = i("BASE_CALCULO_ICMS")->AsFloat();
        v.ValorICMS = i("VALOR_ICMS_NFE")->AsFloat();
        v.DescontoNota = desconto.toDouble();
        v.ValorItem = i("VALOR_MERCADORIA")->IsNull() ? i("VALOR_TOTAL")->AsFloat() : i("VALOR_MERCADORIA")->AsFloat();
        v.TotalNota = produtosServicos.toDouble();
        v.DespesasNota = Cur(H("DESPESAS_ACESSORIAS")).toDouble();
        v.FreteItem = i("VALOR_FRETE")->AsFloat();
        v.IPIItem = erp::incoming::IpiNaBaseIcmsEntrada(erp::incoming::Cfop(i("CODIGO_NATUREZA_OPERACAO")->AsString()))
                        ? i("VALOR_IPI")->AsFloat()
                        : 0;
        v.TipoTributacao = Valor(QStringLiteral("SELECT codigo_tipo_tributacao FROM erp_fis.situacao_tributaria "
                                                "WHERE codigo_situacao_tributaria = :S"),
                                 {{QStringLiteral("S"), i("CODIGO_SITUACAO_TRIBUTARIA")->AsString()}}).toInt();
        if (v.TipoTributacao == 0)
            v.TipoTributacao = 1;
        v.SequencialItemEntrada = i("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt();
        v.SequencialNotaEntrada = nota;
        v.IgnoraDesconto = i("NAO_CONSIDERA_DESCONTO")->AsInteger();
        v.CalculaICMS = 1;
        v.ReconstroiBase = 1;
        v.AjustaRateio = 0;
        CalculaValoresItemEntrada(v);
        // The shares are whole cents: the remainder is put right below.
        const Currency despesas = ParcelaRateio(Currency::fromDouble(v.ValorItem), produtosServicos, Cur(H("DESPESAS_ACESSORIAS")));
        const Currency descontoItemNota = ParcelaRateio(Currency::fromDouble(v.ValorItem), produtosServicos, desconto);
        Executa(QStringLiteral(
                    "UPDATE erp_mat.item_entrada SET despesas_acessorias = :D, acrescimo_nota = :D, aliquota_icms_nfe = :ICMS, "
                    "reducao_icms = :RED, base_calculo_icms = :BASE, valor_icms_nfe = :VALOR, tributacao_alterada_manual = 0, "
                    "desconto_nota = :DESC, liberado_valor_icms_nfe = 0, liberado_valor_ipi_nfe = 0, liberado_valor_pis_nfe = 0, "
                    "liberado_valor_cofins_nfe = 0, liberado_valor_iss = 0 WHERE sequencial_item_entrada = :ITEM"),
                {{QStringLiteral("D"), despesas.toDouble()}, {QStringLiteral("ICMS"), v.Aliquota},
                 {QStringLiteral("RED"), v.Reducao}, {QStringLiteral("BASE"), v.BaseCalculo},
                 {QStringLiteral("VALOR"), v.ValorICMS}, {QStringLiteral("DESC"), descontoItemNota.toDouble()},
                 {QStringLiteral("ITEM"), v.SequencialItemEntrada}});
        // The item's financial distribution follows its new shares.
        Executa(QStringLiteral("SELECT erp_mat.pkg_item_entrada__atualizar_distribuicao_financ(:ITEM, :DA, :EA, :DN, :EN)"),
                {{QStringLiteral("ITEM"), v.SequencialItemEntrada}, {QStringLiteral("DA"), Cur(i("DESCONTO_NOTA")).toDouble()},
                 {QStringLiteral("EA"), Cur(i("DESPESAS_ACESSORIAS")).toDouble()},
                 {QStringLiteral("DN"), descontoItemNota.toDouble()}, {QStringLiteral("EN"), despesas.toDouble()}});
    }
    AjustaDiferencaRateioNota(nota, Cur(H("DESPESAS_ACESSORIAS")), desconto);
    AbreItens();
    GeraTributacao();
    AtualizaGridsTributacao();
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() { return DistribuicaoCusto->Verifica_RateioItem(); }

void TF_Nota_Entrada_Detalhe_Novo::AjustaDiferencaRateioNota(qint64 nota, Currency despesas, Currency descontos)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT sequencial_item_entrada, coalesce(valor_total, 0) AS valor_total, "
                                 "coalesce(desconto_nota, 0) AS desconto_nota, coalesce(acrescimo_nota, 0) AS acrescimo_nota "
                                 "FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N "
                                 "ORDER BY valor_total DESC NULLS LAST, sequencial_item_entrada"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    QList<ItemRateio> itens;
    for (; !q.Eof(); q.Next())
        itens << ItemRateio{q.Fields[0]->AsLargeInt(), q.Fields[1]->AsCurrency(), q.Fields[2]->AsCurrency(),
                            q.Fields[3]->AsCurrency()};
    const auto ajuste = DiferencaRateio(itens, Cur(H("TOTAL_PRODUTOS")) + Cur(H("VALOR_SERVICO")), despesas, descontos);
    if (ajuste)
        Executa(QStringLiteral("UPDATE erp_mat.item_entrada SET desconto_nota = coalesce(desconto_nota, 0) + :DD, "
                               "acrescimo_nota = coalesce(acrescimo_nota, 0) + :DA, "
                               "despesas_acessorias = coalesce(despesas_acessorias, 0) + :DA WHERE sequencial_item_entrada = :I"),
                {{QStringLiteral("DD"), ajuste->diferencaDesconto.toDouble()},
                 {QStringLiteral("DA"), ajuste->diferencaDespesas.toDouble()}, {QStringLiteral("I"), ajuste->chave}});
    // The item that took the remainder puts its cost-object shares right by the same amount.
    if (ajuste)
        notaentrada::AjustaRestoObjetoCusto(ajuste->chave);
    AtualizaValoresUnitariosDesconto();
}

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

void TF_Nota_Entrada_Detalhe_Novo::TravaDataEntrada()
{
    const QVariant inicio = RetornaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    DBEdit_Entrada->setEnabled(!(!inicio.isNull() && !H("DATA_ENTRADA")->IsNull() &&
                                 inicio.toDate() > DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime())));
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

void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior()
{
    PageControl2->SetVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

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

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraSolicitante()
{
    utiliza_workflow = Valor(QStringLiteral("SELECT coalesce(max(ativo), 0) FROM erp_ger.grupo_workflow WHERE id_tabela_base = 1"))
                           .toInt();
    pnSolicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
}

bool TF_Nota_Entrada_Detalhe_Novo::VerificaRegraFinanceira()
{
    if (cxDB_RegraFinanceira->isHidden() || !H("REGRA_FINANCEIRA_DEVOLUCAO")->AsString().trimmed().isEmpty())
        return true;
    const bool boletins = !Valor(QStringLiteral("SELECT 1 FROM erp_ven.boletim_ocorrencia_dev WHERE sequencial_nota_entrada = :N "
                                                "AND coalesce(operacao, '') <> 'R' LIMIT 1"),
                                 {{QStringLiteral("N"), Chave()}})
                               .isNull();
    if (!boletins)
        return true;
    MessageDlg(QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"), mtWarning, {mbOK});
    return false;
}

bool TF_Nota_Entrada_Detalhe_Novo::VerificaNovaDevolucaoFinanceira()
{
    const QVariant inicio = RetornaConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    return !inicio.isNull() && !inicio.toString().isEmpty() && !H("DATA_ENTRADA")->IsNull() &&
           DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime()) >= inicio.toDate();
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

void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(TObject *)
{
    if (!b_solicitante->Enabled())
        return;
    if (isVisible() && DBEdit11->isEnabled())
        DBEdit11->SetFocus();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT f.nome AS \"Nome\", f.codigo_funcionario AS \"Código\"\n"
        "  FROM erp_rh.funcionario f JOIN erp_ven.entidade e ON e.id_entidade = f.id_entidade\n"
        " WHERE upper(f.nome) LIKE :WordSearch ORDER BY f.nome"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    EditaCabecalho();
    H("CODIGO_FUNCIONARIO")->SetAsVariant(codigo);
    DBEdit11Exit(DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT nome, id_entidade FROM erp_rh.funcionario WHERE codigo_funcionario = :F"));
    q.ParamByName(QStringLiteral("F"))->SetAsVariant(H("CODIGO_FUNCIONARIO")->Value());
    q.Open();
    H("NOME")->SetAsVariant(q.IsEmpty() ? QVariant() : q.Fields[0]->Value());
    if (!q.IsEmpty() && !q.Fields[0]->IsNull() && !q.Fields[1]->IsNull() && EntidadeAtiva(q.Fields[1]->AsLargeInt()) == 0) {
        if (isVisible() && DBEdit11->isEnabled())
            DBEdit11->SetFocus();
        RecusaNota(QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    }
}

namespace {
// Receptions of the company and of the supplier's entity whose invoice has not been entered yet.
const char *kRecepcoesLivres =
    "SELECT r.id_recepcao_produto AS \"Código Recepção\", r.data_recepcao AS \"Data\", r.numero_romaneio AS \"Nº Romaneio\"\n"
    "  FROM erp_ven.recepcao_produto r\n"
    " WHERE r.codigo_empresa = :EMPRESA\n"
    "   AND r.id_entidade = (SELECT id_entidade FROM erp_mat.fornecedor WHERE codigo_fornecedor = :FORNECEDOR)\n"
    "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.nota_entrada = r.numero_nota_entrada\n"
    "                      AND n.serie = r.serie AND n.sequencial_nota_entrada <> :NOTA)\n";
}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::b_recepcaoClick(TObject *)
{
    if (!b_recepcao->Enabled())
        return;
    if (isVisible() && DBEdit16->isEnabled())
        DBEdit16->SetFocus();
    const QVariant id = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kRecepcoesLivres) +
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.id_recepcao_produto = r.id_recepcao_produto)"),
        1, 1, 1, pgWordSearch, {},
        {{QStringLiteral("EMPRESA"), H("CODIGO_EMPRESA")->Value()},
         {QStringLiteral("FORNECEDOR"), H("CODIGO_FORNECEDOR")->Value()},
         {QStringLiteral("NOTA"), Chave()}});
    if (id.isNull())
        return;
    EditaCabecalho();
    H("ID_RECEPCAO_PRODUTO")->SetAsVariant(id);
    DBEdit16Exit(DBEdit16);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if ((h.State() != dsInsert && h.State() != dsEdit) || H("ID_RECEPCAO_PRODUTO")->IsNull())
        return;
    // A reception already linked to another invoice is refused, unless it is this invoice's own.
    const bool propria = h.State() == dsEdit && H("ID_RECEPCAO_PRODUTO")->Value() == m_recepcaoCarregada;
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kRecepcoesLivres) + QStringLiteral("   AND r.id_recepcao_produto = :R") +
                  (propria ? QString()
                           : QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.id_recepcao_produto = "
                                            "r.id_recepcao_produto AND n.sequencial_nota_entrada <> :NOTA)")));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetAsVariant(H("CODIGO_FORNECEDOR")->Value());
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Chave());
    q.ParamByName(QStringLiteral("R"))->SetAsVariant(H("ID_RECEPCAO_PRODUTO")->Value());
    q.Open();
    if (q.IsEmpty()) {
        H("ID_RECEPCAO_PRODUTO")->Clear();
        if (isVisible() && DBEdit16->isEnabled())
            DBEdit16->SetFocus();
        RecusaNota(QStringLiteral("Recepção do Produto não informada no Sistema!"), mtWarning);
    }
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

void TF_Nota_Entrada_Detalhe_Novo::PesoNota()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(liquido), 0) AS peso_liquido_nota, coalesce(sum(liquido + tara), 0) AS peso_bruto_nota FROM (\n"
        "  SELECT CASE WHEN upper(coalesce(i.codigo_unidade_medida, i.unidade_entrada)) = 'KG' THEN coalesce(i.quantidade, 0)\n"
        "              WHEN coalesce(p.apuracao_quantidade_expedida, 0) = 0\n"
        "              THEN coalesce(i.quantidade_caixa, i.quantidade, 0) * coalesce(p.peso_liquido, 0)\n"
        "              ELSE coalesce(i.quantidade, 0) END AS liquido,\n"
        "         coalesce(p.quantidade_embalagem, 1) * coalesce(p.embalagem_individual, 0) + coalesce(e.peso, 0)\n"
        "           + coalesce(p.embalagem_coletiva, 0) AS tara\n"
        "    FROM erp_mat.item_entrada i\n"
        "    JOIN erp_ven.produto p ON p.codigo_material = i.codigo_material\n"
        "    LEFT JOIN erp_ven.embalagem e ON e.sequencial_embalagem = p.sequencial_embalagem\n"
        "   WHERE i.sequencial_nota_entrada = :N) pesos"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    q.Open();
    EditaCabecalho();
    H("PESO_BRUTO")->SetAsVariant(q.FieldByName(QStringLiteral("PESO_BRUTO_NOTA"))->Value());
    H("PESO_LIQUIDO")->SetAsVariant(q.FieldByName(QStringLiteral("PESO_LIQUIDO_NOTA"))->Value());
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

void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(TObject *)
{
    if (!b_NF_Origem->Enabled())
        return;
    if (isVisible() && DBEdit_NotaComplemento->isEnabled())
        DBEdit_NotaComplemento->SetFocus();
    const QString sql = ModoCliente
        ? QStringLiteral("SELECT n.nota_entrada AS \"N° NF\", n.serie AS \"Série\", coalesce(n.codigo_cliente, n.codigo_fornecedor) "
                         "AS \"Cliente\", coalesce(c.razao_social, f.razao_social) AS \"Razão Social\", "
                         "n.sequencial_nota_entrada AS \"Chave NF\"\n"
                         "  FROM erp_mat.nota_entrada n LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
                         "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                         " WHERE n.codigo_empresa = :EMPRESA\n"
                         "   AND (:PARTE::bigint IS NULL OR coalesce(n.codigo_cliente, n.codigo_fornecedor) = :PARTE::bigint)")
        : QStringLiteral("SELECT n.nota_entrada AS \"N° NF\", n.serie AS \"Série\", coalesce(n.codigo_fornecedor, n.codigo_cliente) "
                         "AS \"Fornecedor\", coalesce(f.razao_social, c.razao_social) AS \"Razão Social\", "
                         "n.sequencial_nota_entrada AS \"Chave NF\", coalesce(f.cgc, c.cgc) AS \"CGC\"\n"
                         "  FROM erp_mat.nota_entrada n LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                         "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
                         " WHERE n.codigo_empresa = :EMPRESA\n"
                         "   AND (:PARTE::bigint IS NULL OR coalesce(n.codigo_fornecedor, n.codigo_cliente) = :PARTE::bigint)");
    CriaPesquisasGlobais();
    const QVariant chave = F_PesquisaGlobal5->Open(
        sql, 5, 1, 1, pgWordSearch, {},
        {{QStringLiteral("EMPRESA"), H("CODIGO_EMPRESA")->Value()},
         {QStringLiteral("PARTE"), H(ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->Value()}});
    if (chave.isNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT nota_entrada, serie, codigo_cliente, coalesce(codigo_fornecedor, codigo_cliente) AS parte "
                                 "FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsVariant(chave);
    q.Open();
    if (q.IsEmpty())
        return;
    EditaCabecalho();
    H("NOTA_COMPLEMENTO")->SetAsVariant(q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->Value());
    H("SERIE_COMPLEMENTO")->SetAsVariant(q.FieldByName(QStringLiteral("SERIE"))->Value());
    // The origin invoice's party becomes this invoice's.
    if (ModoCliente)
        H("CODIGO_CLIENTE")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    else
        H("CODIGO_FORNECEDOR")->SetAsVariant(q.FieldByName(QStringLiteral("PARTE"))->Value());
    vCGCFornecedorold = QStringLiteral("0");
    ParteExit(DBEdit_Codigo);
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

namespace {

// The contract's titles still free for this invoice: not settled and not the instalment of another
// incoming invoice.
constexpr const char *kParcelasLivres =
    "  FROM erp_fin.titulo_pagar t\n"
    " WHERE t.data_baixa IS NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
    "                      AND n.sequencial_nota_entrada <> :NOTA)\n";

// The contracts with a value still pending for this invoice (the sum of their free titles above 0).
QString ContratosPendentes()
{
    return QStringLiteral("  FROM erp_fin.contrato k LEFT JOIN erp_fin.tipo_contrato tc ON tc.id_tipo_contrato = k.id_tipo_contrato\n"
                          "  JOIN (SELECT t.id_contrato, sum(t.valor) AS pendente\n") +
           QString::fromUtf8(kParcelasLivres) +
           QStringLiteral("         GROUP BY t.id_contrato) a ON a.id_contrato = k.id_contrato AND a.pendente > 0\n");
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::btnContratoClick(TObject *)
{
    if (!btnContrato->Enabled())
        return;
    if (isVisible() && DBEdit_Contrato->isEnabled())
        DBEdit_Contrato->SetFocus();
    if (H("CODIGO_FORNECEDOR")->IsNull()) {
        EditaCabecalho();
        for (const char *c : {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
            H(c)->Clear();
        RecusaNota(QStringLiteral("É necessário informar o fornecedor!"), mtWarning);
    }
    CriaPesquisasGlobais();
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT k.id_contrato AS \"Contrato\", k.descricao AS \"Descrição\", k.id_tipo_contrato AS \"Tipo\",\n"
                       "       tc.descricao AS \"Descrição Tipo\", to_char(a.pendente, 'FM999G999G990D90') AS \"Valor Pendente\"\n") +
            ContratosPendentes() + QStringLiteral(" WHERE k.codigo_fornecedor = :FORNECEDOR ORDER BY k.id_contrato"),
        1, 1, 1, pgWordSearch, {},
        {{QStringLiteral("FORNECEDOR"), H("CODIGO_FORNECEDOR")->Value()}, {QStringLiteral("NOTA"), Chave()}});
    if (id.isNull())
        return;
    EditaCabecalho();
    H("ID_CONTRATO")->SetAsVariant(id);
    edtContratoExit(DBEdit_Contrato);
}

void TF_Nota_Entrada_Detalhe_Novo::edtContratoExit(TObject *)
{
    const QString situacao = H("SITUACAO")->AsString();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("D"))
        return;
    auto limpa = [this] {
        EditaCabecalho();
        for (const char *c : {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
            H(c)->Clear();
    };
    if (H("ID_CONTRATO")->IsNull()) {
        limpa();
        H("SEQUENCIAL_TITULO_PAGAR")->Clear();
        return;
    }
    if (H("CODIGO_FORNECEDOR")->IsNull()) {
        limpa();
        RecusaNota(QStringLiteral("É necessário informar o fornecedor!"), mtWarning);
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT substr(upper(trim(k.descricao)), 1, 250)\n") + ContratosPendentes() +
                  QStringLiteral(" WHERE k.id_contrato = :CONTRATO"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Chave());
    q.ParamByName(QStringLiteral("CONTRATO"))->SetAsVariant(H("ID_CONTRATO")->Value());
    q.Open();
    EditaCabecalho();
    if (q.IsEmpty())
        H("DESCRICAO_CONTRATO")->Clear();
    else
        H("DESCRICAO_CONTRATO")->SetAsString(q.Fields[0]->AsString());
    if (isVisible() && edtParcela->isEnabled())
        edtParcela->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick(TObject *)
{
    if (!btnParcela->Enabled())
        return;
    if (isVisible() && edtParcela->isEnabled())
        edtParcela->SetFocus();
    if (H("ID_CONTRATO")->IsNull()) {
        EditaCabecalho();
        H("NUMERO_TITULO")->Clear();
        RecusaNota(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"), mtWarning);
    }
    CriaPesquisasGlobais();
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT t.sequencial_titulo_pagar AS \"Sequencial\", t.numero_titulo AS \"Número Título\",\n"
                       "       t.data_vencimento::date AS \"Data Vencimento\", to_char(t.valor, 'FM999G999G990D90') AS \"Valor\"\n") +
            QString::fromUtf8(kParcelasLivres) + QStringLiteral("   AND t.id_contrato = :CONTRATO ORDER BY t.data_vencimento DESC"),
        1, 2, 1, pgWordSearch, {},
        {{QStringLiteral("CONTRATO"), H("ID_CONTRATO")->Value()}, {QStringLiteral("NOTA"), Chave()}});
    if (id.isNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT numero_titulo FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsVariant(id);
    q.Open();
    EditaCabecalho();
    H("SEQUENCIAL_TITULO_PAGAR")->SetAsVariant(id);
    if (q.IsEmpty())
        H("NUMERO_TITULO")->Clear();
    else
        H("NUMERO_TITULO")->SetAsString(q.Fields[0]->AsString());
    edtParcelaExit(edtParcela);
}

void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(TObject *)
{
    const QString situacao = H("SITUACAO")->AsString();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("D"))
        return;
    if (H("NUMERO_TITULO")->AsString().trimmed().isEmpty()) {
        EditaCabecalho();
        for (const char *c : {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"})
            H(c)->Clear();
        return;
    }
    if (H("ID_CONTRATO")->IsNull()) {
        EditaCabecalho();
        for (const char *c : {"NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR", "VALOR_TITULO"})
            H(c)->Clear();
        RecusaNota(QStringLiteral("É necessário informar o contrato!"), mtWarning);
    }
    // With an instalment key set, that title is shown again; otherwise the typed number is looked up.
    const bool porChave = !H("SEQUENCIAL_TITULO_PAGAR")->IsNull();
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT t.data_vencimento::date, t.numero_titulo, t.valor\n") + QString::fromUtf8(kParcelasLivres) +
                  (porChave ? QStringLiteral("   AND t.sequencial_titulo_pagar = :TITULO\n")
                            : QStringLiteral("   AND t.id_contrato = :CONTRATO AND t.numero_titulo = :NUMERO\n")) +
                  QStringLiteral(" ORDER BY t.data_vencimento, t.numero_titulo DESC LIMIT 1"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Chave());
    if (porChave) {
        q.ParamByName(QStringLiteral("TITULO"))->SetAsVariant(H("SEQUENCIAL_TITULO_PAGAR")->Value());
    } else {
        q.ParamByName(QStringLiteral("CONTRATO"))->SetAsVariant(H("ID_CONTRATO")->Value());
        q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(H("NUMERO_TITULO")->AsString().trimmed());
    }
    q.Open();
    if (q.IsEmpty())
        return;
    EditaCabecalho();
    H("VENCIMENTO_PARCELA")->SetAsDateTime(q.Fields[0]->AsDateTime());
    H("NUMERO_TITULO")->SetAsString(q.Fields[1]->AsString());
    H("VALOR_TITULO")->SetAsCurrency(q.Fields[2]->AsCurrency());
}

void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(TObject *)
{
    if (contrato_despesa != 1)
        return;
    if (H("VENCIMENTO_PARCELA")->IsNull() || H("VENCIMENTO_PARCELA")->AsDateTime() < H("DATA_ENTRADA")->AsDateTime())
        RecusaNota(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                                  "título do contrato!"));
}
