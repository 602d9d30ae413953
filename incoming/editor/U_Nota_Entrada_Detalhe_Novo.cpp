#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Impostos.h"
#include "U_ERP_Sessao.h"
#include "FechamentoNota.h"
#include "RateioNota.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "U_Nota_Entrada_Novo.h"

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

QVariant Valor(const QString &sql, const QVariantMap &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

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
    // What the item editor adds.
    {"CODIGO_EMPRESA", "codigo_empresa"}, {"CODIGO_UNIDADE_MEDIDA", "codigo_unidade_medida"},
    {"ID_CLASSIFICACAO_FISCAL", "id_classificacao_fiscal"}, {"UTILIZA_LOTE_VALIDADE", "utiliza_lote_validade"},
    {"UTILIZACAO", "utilizacao"}, {"CODIGO_MATERIAL_FORNECEDOR", "codigo_material_fornecedor"},
    {"CREDITA_ICMS_ST", "credita_icms_st"}, {"CREDITA_DIFERENCIAL_ALIQUOTA", "credita_diferencial_aliquota"},
    {"ID_PARAMETRO_IMP_ENT_ICMS", "id_parametro_imp_ent_icms"}, {"ID_PARAMETRO_IMP_ENT_IPI", "id_parametro_imp_ent_ipi"},
    {"ID_PARAMETRO_IMP_ENT_PISCOFINS", "id_parametro_imp_ent_piscofins"},
    {"CODIGO_TIPO_TRIBUTACAO", "codigo_tipo_tributacao"}, {"ALIQUOTA_ESTADO_ORIGEM", "aliquota_estado_origem"},
    {"ALIQUOTA_REDUCAO_ICMS_ST", "aliquota_reducao_icms_st"}, {"VALOR_DIFERENCIAL_ALIQUOTA", "valor_diferencial_aliquota"},
    {"LIBERADO_VALOR_ICMS_NFE", "liberado_valor_icms_nfe"}, {"LIBERADO_VALOR_IPI_NFE", "liberado_valor_ipi_nfe"},
    {"LIBERADO_VALOR_PIS_NFE", "liberado_valor_pis_nfe"}, {"LIBERADO_VALOR_COFINS_NFE", "liberado_valor_cofins_nfe"},
    {"LIBERADO_VALOR_ISS", "liberado_valor_iss"}, {"PREV_POSSUI_CONTRIBUICAO", "prev_possui_contribuicao"},
    {"CODIGO_TIPO_IMPOSTO", "codigo_tipo_imposto"}, {"CODIGO_TIPO_SERVICO", "codigo_tipo_servico"},
    {"TOTAL_PRODUTOS_NOTA", "total_produtos_nota"}, {"DESCONTOS_NOTA", "descontos_nota"},
    {"DESPESAS_ACESSORIAS_NOTA", "despesas_acessorias_nota"}, {"FRETE_NOTA", "frete_nota"},
    {"FORMA_CALCULO_DIFAL", "forma_calculo_difal"}, {"BASE_DIFERENCIAL_ALIQUOTA", "base_diferencial_aliquota"},
    {"LIBERA_BASE_DIF_ALIQUOTA", "libera_base_dif_aliquota"},
    {"PREV_BASE_CALCULO", "prev_base_calculo"}, {"PREV_ALIQUOTA", "prev_aliquota"},
    {"PREV_RETENCAO_PRINCIPAL", "prev_retencao_principal"}, {"LIBERA_RETENCAO_PRINCIPAL", "libera_retencao_principal"},
    {"PREV_RETENCAO_SUBCONTRATADO", "prev_retencao_subcontratado"},
    {"PREV_VALOR_PROCESSO_PRINCIPAL", "prev_valor_processo_principal"},
    {"PREV_TOTAL_PRINCIPAL", "prev_total_principal"}, {"PREV_BASE_15_ANOS", "prev_base_15_anos"},
    {"PREV_BASE_20_ANOS", "prev_base_20_anos"}, {"PREV_BASE_25_ANOS", "prev_base_25_anos"},
    {"PREV_ALIQUOTA_15_ANOS", "prev_aliquota_15_anos"}, {"PREV_ALIQUOTA_20_ANOS", "prev_aliquota_20_anos"},
    {"PREV_ALIQUOTA_25_ANOS", "prev_aliquota_25_anos"}, {"PREV_RETENCAO_ADICIONAL", "prev_retencao_adicional"},
    {"LIBERA_RETENCAO_ADICIONAL", "libera_retencao_adicional"},
    {"PREV_VALOR_PROCESSO_ADICIONAL", "prev_valor_processo_adicional"},
    {"PREV_TOTAL_ADICIONAL", "prev_total_adicional"}, {"PREV_TOTAL_GERAL", "prev_total_geral"},
    {"TIPO_DI", "tipo_di"}, {"NUMERO_DI", "numero_di"}, {"NUMERO_ACDRAW", "numero_acdraw"},
    {"DATA_REGISTRO_DI", "data_registro_di"}, {"LOCAL_DESEMBARACO", "local_desembaraco"},
    {"DATA_DESEMBARACO", "data_desembaraco"}, {"ID_ENTIDADE_EXPORTADOR", "id_entidade_exportador"},
    {"BASE_CALCULO_IMPORTACAO", "base_calculo_importacao"}, {"DESPESAS_ADUANEIRAS", "despesas_aduaneiras"},
    {"IOF", "iof"},
};

QString SqlItens()
{
    QStringList colunas;
    for (const ColunaItem &c : kColunasItem)
        colunas << QStringLiteral("i.%1 AS %2").arg(QLatin1String(c.coluna), QString::fromLatin1(c.campo).toLower());
    return QStringLiteral("SELECT i.sequencial_item_entrada, %1, m.descricao AS nome_material, a.descricao AS nome_almoxarifado\n"
                          "  FROM erp_mat.item_entrada i\n"
                          "  LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
                          "  LEFT JOIN erp_mat.almoxarifado a ON a.codigo_almoxarifado = i.codigo_almoxarifado\n"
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
    TDataSource *ds = &lista->DS_Nota_Entrada;

    b_conferir_nota = new TSpeedButton(this, QStringLiteral("b_conferir_nota"));
    b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    b_conferir_nota->SetHint(QStringLiteral("Fecha/Reabre a Nota"));
    ToolBar1->layout()->addWidget(b_conferir_nota);
    b_conferir_nota->OnClick = [this](TObject *s) { b_conferir_notaClick(s); };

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
    moeda->addWidget(DBText_Indice, 1);
    g->addLayout(moeda, 2, 6);
    rotulo(QStringLiteral("Chave de Acesso"), 3, 0);
    g->addWidget(DBEdit_Chave, 3, 1, 1, 4);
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
    g->addWidget(DBEdit_SerieComplemento, 5, 7);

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
    auto *topo = new QHBoxLayout;
    topo->addWidget(pnTopoEsquerdo, 1);
    topo->addWidget(pnTopoDireito);
    ClientLayout()->addLayout(topo);

    // Lower header tab set.
    PageControl2 = new TPageControl(this, QStringLiteral("PageControl2"));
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
    PageControl2->setMaximumHeight(64);
    ClientLayout()->addWidget(PageControl2);

    // Tabs.
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabSheetItens = new TTabSheet(PageControl1, QStringLiteral("TabSheetItens"), QStringLiteral("I&tens"));
    TabSheetImpostos = new TTabSheet(PageControl1, QStringLiteral("TabSheetImpostos"), QStringLiteral("Imp&ostos"));
    {
        auto *v = new QVBoxLayout(TabSheetItens);
        auto *botoes = new QHBoxLayout;
        auto botao = [&](TSpeedButton *&b, const char *nome, const char *caption, const char *hint) {
            b = new TSpeedButton(TabSheetItens, QString::fromLatin1(nome));
            b->SetCaption(QString::fromUtf8(caption));
            b->SetHint(QString::fromUtf8(hint));
            botoes->addWidget(b);
        };
        botao(b_add_item, "b_add_item", "Adiciona", "Adiciona registro ");
        botao(b_modifica_item, "b_modifica_item", "Modifica", "Modifica registro ");
        botao(b_exclui_item, "b_exclui_item", "Exclui", "Exclui registro ");
        botao(b_MarcarTodos, "b_MarcarTodos", "Selecionar Todos", "Selecionar Todos");
        botao(b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos");
        botoes->addStretch();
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
            {"SELECIONADO", ""}, {"CODIGO_MATERIAL", "Código"}, {"NOME_MATERIAL", "Nome"},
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
        view_Tributacao = new TDBGrid(gbTributacao, QStringLiteral("view_Tributacao"));
        view_Tributacao->SetDataSource(&DS_Grid_Tributacao);
        view_Tributacao->SetReadOnly(true);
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
        auto botao = [&](TSpeedButton *&b, const char *nome, const char *caption) {
            b = new TSpeedButton(gbOutrosImpostos, QString::fromLatin1(nome));
            b->SetCaption(QString::fromUtf8(caption));
            ob->addWidget(b);
        };
        botao(b_add_tributacao, "b_add_tributacao", "Adiciona");
        botao(b_modifica_tributacao, "b_modifica_tributacao", "Modifica");
        botao(b_del_tributacao, "b_del_tributacao", "Exclui");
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
        lbTotalTitulos = new TLabel(gb, QStringLiteral("lbTotalTitulos"), QString());
        lbTotalTitulos->setAlignment(Qt::AlignRight);
        gv->addWidget(lbTotalTitulos);
        v->addWidget(gb, 1);
    }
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
    DBEdit_Codigo->OnExit = [this](TObject *s) { ParteExit(s); };
    DBEdit_CNPJ->OnExit = [this](TObject *s) { ParteExit(s); };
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
    DBEdit_TotalProdutos->OnEnter = entraValor(old_total_produtos, "TOTAL_PRODUTOS");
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
    setMinimumSize(1000, 600);
}

TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo()
{
    view_ItensEntrada->SetDataSource(nullptr);
    view_Tributacao->SetDataSource(nullptr);
    view_OutrosImpostos->SetDataSource(nullptr);
    view_Titulo_Pagar->SetDataSource(nullptr);
    if (F_Outra_Tributacao)
        F_Outra_Tributacao->Free();
    if (F_Item)
        F_Item->Free();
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
}

void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(TObject *)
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
        return;
    }
    if (H("DATA_EMISSAO")->IsNull() && !ImportacaoAutomatica) {
        MessageDlg(QStringLiteral("Data de Emissão deve ser preenchida! "), mtError, {mbOK});
        return;
    }
    if (h.State() == dsEdit || h.State() == dsInsert)
        GravaMantendoEdicao();
    if (TField *origem = campo("ORIGEM"); origem && origem->AsString() == QLatin1String("A")) {
        MessageDlg(QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. "
                                  "Por favor Verifique."),
                   mtWarning, {mbOK});
        return;
    }
    const qint64 nota = Chave();
    TDatabase *db = h.Database();
    notaentrada::TFechamentoNota fechamento(db);
    try {
        if (fechar)
            fechamento.Fecha(nota);
        else
            fechamento.Reabre(nota);
    } catch (const Exception &e) {
        if (ImportacaoAutomatica)
            throw;
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    Tipo_Operacao = fechar ? QStringLiteral("I") : QStringLiteral("D");
    // The reclassification message goes after the commit; one that fails stays pending.
    const QStringList erros = notaentrada::EnviaWebhooksNotaEntrada(db, nota);
    EnviaWebHooks = erros.isEmpty() ? QStringLiteral("N") : QStringLiteral("S");

    if (h.State() == dsEdit || h.State() == dsInsert)
        h.Cancel();
    h.Refresh();
    h.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
    EditaCabecalho();
    const QString situacao = H("SITUACAO")->AsString();
    const bool livre = situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R") &&
                       situacao != QLatin1String("O");
    ativaDesativaTela(livre);
    habilitaDesabilitaCampos();
    if (PageControl1->ActivePage() == TabSheetCusto)
        AbreTitulosPagar();
    if (!erros.isEmpty())
        MessageDlg(erros.join(QLatin1Char('\n')) + QStringLiteral("\nA mensagem fica pendente e será enviada novamente."),
                   mtWarning, {mbOK});
}

bool TF_Nota_Entrada_Detalhe_Novo::ChaveHabilitada() const { return DBEdit_Chave->isEnabled() && !DBEdit_Chave->ReadOnly(); }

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
    OnCommit = nullptr;
    TF_DetailGrid2::FormShow(Sender);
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
    DBEdit28Exit(nullptr);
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
    ativaDesativaTela(situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R") &&
                      situacao != QLatin1String("O"));
    exibePageControlInferior();
    ErroChaveAcessoSefaz = QStringLiteral("N");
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
    HabilitaOutrosImpostos();
    // Closed, cancelled or denied invoices still open their items for viewing.
    if (!status)
        b_modifica_item->SetEnabled(true);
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
    if (PageControl1->ActivePage() == TabSheetCusto)
        AbreTitulosPagar();
    if (PageControl1->ActivePage() == TabSheetItens) {
        AbreItens();
        if (Q_Item_Entrada.IsEmpty() && RetornaConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt() == 1) {
            // Items generated on the database side come with the item editor; none is made here.
        }
    }
    habilitaDesabilitaCampos();
    ativaDesativaTela(situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R") &&
                      situacao != QLatin1String("O"));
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
        obriga_ordem_compra = 1;
        return;
    }
    vNFE_Produtor_Rural = c("NFE_PRODUTOR_RURAL")->AsInteger();
    vRealizaApontamentoRetornoNotaRemessa = c("REALIZAR_APONTAMENTO_RET_REM")->AsInteger();
    utilizaQuantidadeCaixa = c("UTILIZA_QUANTIDADE_CAIXA")->AsInteger();
    solicita_boletim_ocorrencia = c("SOLICITAR_BOLETIM_OCORRENCIA")->AsInteger();
    contrato_despesa = c("CONTRATO_DESPESA")->AsInteger();
    obriga_ordem_compra = c("OBRIGATORIO_ORDEM_COMPRA")->IsNull() ? 1 : c("OBRIGATORIO_ORDEM_COMPRA")->AsInteger();
    Estoque = c("ESTOQUE")->AsInteger();
    v_nf_importacao_cat108 = false;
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
                                                       DBEdit_SerieComplemento})
        w->setVisible(complemento);
    if (!complemento) {
        if (!H("NOTA_COMPLEMENTO")->IsNull())
            H("NOTA_COMPLEMENTO")->Clear();
        if (!H("SERIE_COMPLEMENTO")->IsNull())
            H("SERIE_COMPLEMENTO")->Clear();
    }
    // Numbering: an invoice the company numbers as its own NF-e.
    const bool numeraPorNFe = Lista->utiliza_nfe == 1 && c("IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 1;
    if (nova)
        H("ORIGEM")->SetAsString(numeraPorNFe ? QStringLiteral("D") : QStringLiteral("M"));
    for (TDBEdit *e : {DBEdit_Especie, DBEdit_Serie, DBEdit_Nota, DBEdit_Documento, DBEdit_NumeroComplemento})
        e->setEnabled(!numeraPorNFe);
    if (nova && H("CODIGO_MODELO_DOCUMENTO")->AsString() == QLatin1String("55"))
        H("ESPECIE")->SetAsString(QStringLiteral("NFe"));
    tbsContabil->SetTabVisible(RetornaConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);
    ConfiguraAbaEnergia();
    exibePageControlInferior();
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
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    const bool porCnpj = Sender == DBEdit_CNPJ;
    TDBEdit *deixado = porCnpj ? DBEdit_CNPJ : DBEdit_Codigo;
    if (deixado->Text().trimmed().isEmpty()) {
        TDBEdit *outro = porCnpj ? DBEdit_Codigo : DBEdit_CNPJ;
        if (TField *f = h.FindField(outro->DataField()); f && !f->IsNull())
            f->Clear();
    }
    const char *codigo = ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR";
    const char *cgc = ModoCliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR";
    const char *razao = ModoCliente ? "RAZAO_SOCIAL_CLIENTE" : "RAZAO_SOCIAL_FORNECEDOR";
    const QString tabela = ModoCliente ? QStringLiteral("erp_fin.cliente") : QStringLiteral("erp_mat.fornecedor");
    const QString chave = ModoCliente ? QStringLiteral("codigo_cliente") : QStringLiteral("codigo_fornecedor");
    TQuery q;
    const QString digitosCnpj = H(cgc)->AsString().remove(QRegularExpression(QStringLiteral("\\D")));
    if (porCnpj) {
        q.SQL.SetText(QStringLiteral("SELECT %1 AS codigo, razao_social, cgc, uf, id_entidade FROM %2 "
                                     "WHERE regexp_replace(cgc, '\\D', '', 'g') = :CGC ORDER BY %1")
                          .arg(chave, tabela));
        q.ParamByName(QStringLiteral("CGC"))->SetAsString(digitosCnpj);
    } else {
        q.SQL.SetText(QStringLiteral("SELECT %1 AS codigo, razao_social, cgc, uf, id_entidade FROM %2 WHERE %1 = :CODIGO")
                          .arg(chave, tabela));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsVariant(H(codigo)->Value());
    }
    if ((porCnpj && digitosCnpj.isEmpty()) || (!porCnpj && H(codigo)->IsNull())) {
        for (const char *campo : {razao, "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"})
            if (!H(campo)->IsNull())
                H(campo)->Clear();
        return;
    }
    q.Open();
    for (const char *campo : {razao, "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"})
        H(campo)->Clear();
    if (q.IsEmpty()) {
        H(codigo)->Clear();
        return;
    }
    if (EntidadeAtiva(q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsLargeInt()) == 0 &&
        !q.FieldByName(QStringLiteral("ID_ENTIDADE"))->IsNull())
        RecusaNota(ModoCliente ? QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                            "Entidades! ")
                           : QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                                            "de Entidades! "));
    H(codigo)->SetAsLargeInt(q.FieldByName(QStringLiteral("CODIGO"))->AsLargeInt());
    H("CODIGO_CLIENTE_FORNECEDOR")->SetAsLargeInt(q.FieldByName(QStringLiteral("CODIGO"))->AsLargeInt());
    H(razao)->SetAsString(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    H("NOME_CLIENTE_FORNECEDOR")->SetAsString(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    H("UF_CLIENTE_FORNECEDOR")->SetAsString(q.FieldByName(QStringLiteral("UF"))->AsString());
    H(cgc)->SetAsString(q.FieldByName(QStringLiteral("CGC"))->AsString());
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
    ConfiguraAbaEnergia();
    exibePageControlInferior();
}

void TF_Nota_Entrada_Detalhe_Novo::Grava()
{
    TQuery &h = Lista->Q_Nota_Entrada;
    const QString situacao = H("SITUACAO")->AsString();
    QString log;
    if (situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R")) {
        if (auxT && !numero_antigo.isEmpty() && H("NOTA_ENTRADA")->AsString() != numero_antigo)
            log = QStringLiteral("(Alteração) Numero Antigo da Nota: %1 - Numero Novo da Nota: %2 - Usuário: %3 - Data: %4")
                      .arg(numero_antigo, H("NOTA_ENTRADA")->AsString(), UsuarioAtual(),
                           DateToStr(DateOf(DataHoraServidor())));
    }
    TF_DetailGrid2::Grava();
    if (!log.isEmpty()) {
        GravaLogAuditoria(log, QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
        numero_antigo = H("NOTA_ENTRADA")->AsString();
    }
    auxT = true;
    (void)h;
}

void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(TObject *)
{
    if (v_nf_importacao_cat108)
        return;
    // A failure reaches the caller and the total stays as it was (never a total of 0 that looks valid).
    EditaCabecalho();
    const TotaisNota t{Cur(H("TOTAL_PRODUTOS")), Cur(H("DESCONTOS")), Cur(H("FRETE")), Cur(H("DESPESAS_ACESSORIAS")),
                       Cur(H("VALOR_IPI")), Cur(H("SUBSTITUICAO_ICMS")), Cur(H("VALOR_SERVICO"))};
    H("VALOR_TOTAL")->SetAsCurrency(ValorTotalNota(t));
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(valor_icms_st), 0) AS st, coalesce(sum(valor_frete), 0) AS frete, "
                                 "coalesce(sum(valor_imposto_importacao), 0) AS ii FROM erp_mat.item_entrada "
                                 "WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    q.Open();
    EditaCabecalho();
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
        v.IPIItem = i("DESTACA_IPI_BASE_CALCULO_ICMS")->AsInteger() == 1 ? i("VALOR_IPI")->AsFloat() : 0;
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
    }
    AjustaDiferencaRateioNota(nota, Cur(H("DESPESAS_ACESSORIAS")), desconto);
    AbreItens();
    GeraTributacao();
    AtualizaGridsTributacao();
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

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
    // 3. Brazilian invoices: the shared tax checks of the item (CFOP, credit base and type, the
    // ICMS, IPI and PIS/COFINS situations with their values, a supplier who is a natural person).
    if (!F_Item->ValidaImpostosAntesDeGravar())
        Abort();
    if (H("CODIGO_PAIS")->AsInteger() == 55) {
        if (i("ICMS_DIFERIDO")->AsFloat() > 100)
            RecusaItem(QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"));
        if (i("ICMS_DIFERIDO")->AsFloat() < 0)
            RecusaItem(QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor "
                                      "verifique!"));
    }
    // 6. Clearance state of an import.
    if (i("UF_DESEMBARACO")->AsString() == QLatin1String("EX"))
        RecusaItem(QStringLiteral("UF do desembaraço deve ser diferente de EX!"), mtWarning);
    // 7. Average unit cost, through the chain of complementary invoices.
    F_Item->Valor_Unitario();
    // 12. A negative cost.
    if (i("VALOR_UNITARIO")->AsFloat() < 0)
        RecusaItem(QStringLiteral("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto "
                                  "do item não está maior que o Total de Produtos/Serviços!"),
                   mtWarning);
    // 13.
    BeforePostItemEntrada();
    // 18. Warehouse.
    if (ValidaAlmoxarifado(i("CODIGO_ALMOXARIFADO")->AsLargeInt(), H("CODIGO_EMPRESA")->AsLargeInt(),
                           i("CODIGO_MATERIAL")->AsLargeInt())
            .isEmpty())
        Abort();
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
    // 6. PIS and COFINS travel together.
    i("SITUACAO_TRIBUTARIA_COFINS")->SetAsVariant(i("SITUACAO_TRIBUTARIA_PIS")->Value());
    i("ALIQUOTA_PIS")->SetAsVariant(i("ALIQUOTA_PERCENTUAL_PIS")->Value());
    i("ALIQUOTA_COFINS")->SetAsVariant(i("ALIQUOTA_PERCENTUAL_COFINS")->Value());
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
            // The invoice discount that is the items' sum loses this item's part.
            if (!DBEdit_Descontos->isEnabled())
                F_Item->configurarCampoDesconto(
                    0, -Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"))->AsFloat(), true);
            TTransactionScope t(Q_Item_Entrada.Database());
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
    PageControl2->SetVisible(tbsContabil->TabVisible() || tbsEnergia->TabVisible());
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
