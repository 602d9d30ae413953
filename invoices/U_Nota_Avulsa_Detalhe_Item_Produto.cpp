// The item editor's product, service and CFOP fields, the PIS/COFINS of method B, DIFAL, the ICMS
// relief, ISS, the stock place and the assets of a line (TF_Nota_Avulsa_Detalhe_Item).
#include "U_Nota_Avulsa_Detalhe_Item.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Validacoes.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Impostos.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

#include <QDate>
#include <QLabel>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

QVariant Valor(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

void Aviso(const QString &texto) { MessageDlg(texto, mtWarning, {mbOK}); }

struct Ao_Sair {
    std::function<void()> f;
    ~Ao_Sair() { f(); }
};

}  // namespace

// ---- product, service and CFOP -----------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::DBEdit9Enter(TObject *)
{
    old_produto = Campo("CODIGO_PRODUTO")->AsString();
}

bool TF_Nota_Avulsa_Detalhe_Item::ValidaProdutoServico()
{
    const QString produto = Campo("CODIGO_PRODUTO")->AsString().trimmed();
    const QString material = Campo("CODIGO_MATERIAL")->AsString().trimmed();
    if (produto.isEmpty() && material.isEmpty())
        return false;
    // Each type is looked up where it lives: a product code never passes as a service material.
    if (Campo("TIPO")->AsString() == QLatin1String("S")) {
        if (material.isEmpty() || Valor(QStringLiteral("SELECT 1 FROM erp_mat.material WHERE codigo_material = :M "
                                                       "AND tipo_material = 'S'"), {{"M", material.toLongLong()}}).isNull()) {
            MessageDlg(U("Código de serviço inexistente. Por favor informe um serviço válido!"), mtError, {mbOK});
            MostraCampo(DBEdit9);
            return false;
        }
        Campo("SEQUENCIAL_PRODUTO")->Clear();
        return true;
    }
    const QVariant sequencial = produto.isEmpty()
        ? QVariant()
        : Valor(QStringLiteral("SELECT sequencial_produto FROM erp_ven.produto WHERE codigo_produto = :P"), {{"P", produto}});
    if (sequencial.isNull()) {
        MessageDlg(U("Código de produto inexistente. Por favor informe um produto válido!"), mtError, {mbOK});
        MostraCampo(DBEdit9);
        return false;
    }
    Campo("SEQUENCIAL_PRODUTO")->SetAsVariant(sequencial);
    return true;
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit9Exit(TObject *)
{
    if (!EmEdicao())
        return;
    if (!ValidaProdutoServico())
        Abort();
    const QString produto = Campo("CODIGO_PRODUTO")->AsString().trimmed();
    if (Campo("TIPO")->AsString() == QLatin1String("S")) {
        TQuery s;
        s.SQL.SetText(QStringLiteral("SELECT m.descricao, m.codigo_unidade_medida, u.descricao FROM erp_mat.material m "
                                     "LEFT JOIN erp_mat.unidade_medida u ON u.codigo_unidade_medida = m.codigo_unidade_medida "
                                     "WHERE m.codigo_material = :M"));
        s.ParamByName("M")->SetAsVariant(Campo("CODIGO_MATERIAL")->AsVariant());
        s.Open();
        Campo("DESCRICAO")->SetAsVariant(s.Fields[0]->AsVariant());
        if (s.Fields[1]->AsString().trimmed().isEmpty()) {
            Aviso(U("ATENÇÃO: O serviço informado não possui unidade de medida cadastrado. Por favor verifique no cadastro de "
                    "serviços!"));
            Abort();
        }
        Campo("CODIGO_UNIDADE_MEDIDA")->SetAsVariant(s.Fields[1]->AsVariant());
        Campo("UNIDADE_MEDIDA")->SetAsVariant(s.Fields[2]->AsVariant());
        TQuery n;
        n.SQL.SetText(QStringLiteral("SELECT cf.codigo_ncm, m.id_classificacao_fiscal FROM erp_mat.material m "
                                     "JOIN erp_mat.v_almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado "
                                     "LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = m.id_classificacao_fiscal "
                                     "WHERE m.codigo_material = :M"));
        n.ParamByName("M")->SetAsVariant(Campo("CODIGO_MATERIAL")->AsVariant());
        n.Open();
        Campo("CODIGO_NCM")->SetAsVariant(n.IsEmpty() ? QVariant() : n.Fields[0]->AsVariant());
        Campo("ID_CLASSIFICACAO_FISCAL")->SetAsVariant(n.IsEmpty() ? QVariant() : n.Fields[1]->AsVariant());
    } else if (produto != old_produto) {
        const bool novo = NotaDetalhe->Q_Item_Servico.State() == dsInsert;
        TQuery p;
        // The product with its unit and its ICMS group, each read on its own: a product without a
        // group is told so, not as a product without a unit.
        p.SQL.SetText(QStringLiteral("SELECT p.nome, p.codigo_unidade_medida, u.descricao, g.codigo_grupo_icms, "
                                     "p.sequencial_grupo_icms "
                                     "FROM erp_ven.produto p "
                                     "LEFT JOIN erp_mat.unidade_medida u ON u.codigo_unidade_medida = p.codigo_unidade_medida "
                                     "LEFT JOIN erp_ven.grupo_icms g ON g.sequencial_grupo_icms = p.sequencial_grupo_icms "
                                     "WHERE p.codigo_produto = :P"));
        p.ParamByName("P")->SetAsString(produto);
        p.Open();
        if (!p.IsEmpty())
            Campo("DESCRICAO")->SetAsVariant(p.Fields[0]->AsVariant());
        if (p.IsEmpty() || p.Fields[1]->AsString().trimmed().isEmpty()) {
            Aviso(U("ATENÇÃO: O produto informado não possui unidade de medida cadastrado. Por favor verifique no cadastro de "
                    "produtos!"));
            Abort();
        }
        if (p.Fields[4]->IsNull()) {
            if (m_produtoAvisadoGrupoIcms == produto)
                return;
            m_produtoAvisadoGrupoIcms = produto;
            Aviso(U("ATENÇÃO: O produto informado não possui grupo de ICMS cadastrado. Por favor verifique no cadastro de "
                    "produtos!"));
            Abort();
        }
        Campo("CODIGO_UNIDADE_MEDIDA")->SetAsVariant(p.Fields[1]->AsVariant());
        Campo("UNIDADE_MEDIDA")->SetAsVariant(p.Fields[2]->AsVariant());
        // The group as the clerk knows it: its code, or its number when it has none.
        const QString grupoIcms = p.Fields[3]->IsNull() ? p.Fields[4]->AsString() : p.Fields[3]->AsString();
        const QVariant cliente = CampoNota("CODIGO_CLIENTE")->AsVariant();
        const QString regiao = RegiaoUFCliente(cliente.toLongLong());
        TQuery f;
        f.SQL.SetText(QStringLiteral("SELECT coalesce(e.simples_nacional, 0), coalesce(c.consumidor_final, 0) "
                                     "FROM erp_fin.cliente c LEFT JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade "
                                     "WHERE c.codigo_cliente = :C"));
        f.ParamByName("C")->SetAsVariant(cliente);
        f.Open();
        const bool simples = !f.IsEmpty() && f.Fields[0]->AsInteger() == 1;
        const bool consumidor = !f.IsEmpty() && f.Fields[1]->AsInteger() == 1;
        // The row of the product's ICMS group for the client's region and the invoice's category,
        // with its presumed-credit benefit for the invoice's company and its relief benefit.
        TQuery g;
        g.SQL.SetText(QStringLiteral(
            "/*PRG# 4489*/ SELECT i.*, cf.codigo_situacao_ipi, ad.aliquota_interna AS interna_destino_difal, "
            "ad.fundo AS fundo_destino_difal, "
            "cp.beneficio_fiscal AS cp_beneficio, cp.uf AS cp_uf, cp.aliquota AS cp_aliquota, "
            "cp.aliquota_retencao AS cp_aliquota_retencao, cp.aliquota_custo_icms AS cp_aliquota_custo_icms, "
            "cp.codigo_ajuste AS cp_codigo_ajuste, cp.codigo_ajuste_apuracao AS cp_codigo_ajuste_apuracao, "
            "cp.id_historico_icms AS cp_id_historico_icms, cp.observacao AS cp_observacao, "
            "coalesce(cp.gerar_titulo_pagar_retencao, 0) AS cp_gerar_titulo_pagar_retencao, "
            "coalesce(idb.aliquota, 0) AS aliquota_desoneracao_beneficio, "
            "coalesce(idb.possui_resolucao_sefaz_33, 0) AS id_possui_resolucao_sefaz_33, "
            "coalesce(idb.aliquota_beneficio_fiscal, 0) AS id_aliquota_beneficio_fiscal, "
            "coalesce(idb.reducao_beneficio_fiscal, 0) AS id_reducao_beneficio_fiscal, "
            "CASE WHEN coalesce(idb.possui_resolucao_sefaz_33, 0) <> 0 THEN idb.codigo_ajuste END AS id_codigo_ajuste "
            "FROM erp_ven.produto p "
            "JOIN erp_ven.item_grupo_icms i ON i.sequencial_grupo_icms = p.sequencial_grupo_icms "
            "LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal "
            "LEFT JOIN LATERAL erp_ven.aliquota_interna_destino(CAST(:UF AS varchar), p.id_classificacao_fiscal, "
            "     CAST(:DATA AS date), i.aliquota_interna_dest_difal, i.tipo_fundo_pobreza_difal, "
            "     i.aliquota_fundo_pobreza_difal) ad "
            "     ON CAST(:UF AS varchar) IS DISTINCT FROM (SELECT em.uf FROM erp_fis.empresa em "
            "                                              WHERE em.codigo_empresa = :EMPRESA) "
            "LEFT JOIN erp_ven.grupo_icms_beneficio_fiscal cp ON cp.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms "
            "     AND cp.beneficio_fiscal = 'CP' AND cp.codigo_empresa = :EMPRESA "
            "LEFT JOIN erp_ven.grupo_icms_beneficio_fiscal idb ON idb.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms "
            "     AND idb.beneficio_fiscal = 'ID' "
            "WHERE p.codigo_produto = :P AND i.codigo_regiao_uf = :REGIAO AND i.sequencial_categoria_pedido = :CATEGORIA "
            "ORDER BY i.sequencial_item_grupo_icms LIMIT 1"));
        g.ParamByName("UF")->SetAsVariant(CampoNota("ESTADO_CLIENTE")->AsVariant());
        // The destination's rates in force on the invoice's date (today's for one not yet dated).
        g.ParamByName("DATA")->SetAsVariant(CampoNota("DATA_EMISSAO")->IsNull() ? QVariant(QDate::currentDate())
                                                                              : CampoNota("DATA_EMISSAO")->AsVariant());
        g.ParamByName("EMPRESA")->SetAsVariant(CampoNota("CODIGO_EMPRESA")->AsVariant());
        g.ParamByName("P")->SetAsString(produto);
        g.ParamByName("REGIAO")->SetAsString(regiao);
        g.ParamByName("CATEGORIA")->SetAsVariant(CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
        g.Open();
        if (g.IsEmpty()) {
            if (m_produtoAvisadoGrupoIcms == produto)
                return;
            m_produtoAvisadoGrupoIcms = produto;
            Aviso(QStringLiteral("Verifique o Grupo de ICMS: ") + grupoIcms + U(". Não localizado Item para o Destino: ") + regiao
                  + QStringLiteral(" e Categoria: ") + CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString());
            Abort();
        }
        auto G = [&g](const char *n) { return g.FieldByName(QString::fromLatin1(n)); };
        auto num = [&G](const char *n) { return G(n)->AsFloat(); };
        auto texto = [&G](const char *n) { return G(n)->AsString().trimmed(); };
        // Simples Nacional client where the row makes that exception; else end consumer; else plain.
        const bool excecaoSimples = simples && G("POSSUI_EXCEC_SIMPLES_NACIONAL")->AsInteger() == 1;
        auto escolhe = [&](const char *simplesN, const char *consumidorF, const char *comum) -> QVariant {
            if (excecaoSimples)
                return G(simplesN)->AsVariant();
            if (consumidor && !G(consumidorF)->IsNull())
                return G(consumidorF)->AsVariant();
            return G(comum)->AsVariant();
        };
        auto zero = [](const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); };
        if (novo) {
            Campo("CODIGO_SITUACAO_TRIBUTARIA")->SetAsVariant(escolhe("CST_SIMPLES_NACIONAL", "CST_CONSUMIDOR_FINAL",
                                                                      "CODIGO_SITUACAO_TRIBUTARIA"));
            Campo("ICMS")->SetAsFloat(zero(escolhe("ALIQUOTA_SIMPLES_NACIONAL", "ALIQUOTA_CONSUMIDOR_FINAL", "ALIQUOTA_ICMS")));
            Campo("REDUCAO_BASE_ICMS")->SetAsFloat(zero(escolhe("REDUCAO_SIMPLES_NACIONAL", "REDUCAO_CONSUMIDOR_FINAL",
                                                                "ALIQUOTA_REDUCAO")));
            Campo("SITUACAO_TRIBUTARIA_IPI")->SetAsVariant(G("CODIGO_SITUACAO_IPI")->AsVariant());
            Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->SetAsVariant(
                RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_situacao_tributaria"), Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsVariant()));
            Campo("DESCRICAO_SITUACAO_IPI")->SetAsVariant(
                Valor(QStringLiteral("/*PRG #7424*/ SELECT descricao FROM erp_fis.situacao_tributaria_ipi "
                                     "WHERE codigo_situacao_ipi = :S AND coalesce(operacao, 'S') = 'S'"),
                      {{"S", Campo("SITUACAO_TRIBUTARIA_IPI")->AsVariant()}}));
            Campo("IVA_INCISO")->SetAsVariant(G("IVA_INCISO")->AsVariant());
            Campo("ALIQUOTA_DESONERACAO")->SetAsFloat(num("ALIQUOTA_DESONERACAO_BENEFICIO"));
            QVariant diferido = excecaoSimples ? G("ICMS_DIFERIDO_SIMPLES_NACIONAL")->AsVariant()
                                : consumidor && !G("ICMS_DIFERIDO_CONSUMIDOR_FINAL")->IsNull()
                                    ? G("ICMS_DIFERIDO_CONSUMIDOR_FINAL")->AsVariant()
                                    : G("ICMS_DIFERIDO")->AsVariant();
            Campo("ICMS_DIFERIDO")->SetAsFloat(zero(diferido));
            // The destination state's own internal and fund rates (the group row's per region only
            // for a state without them), as billing takes them; a client of the issuer's own state
            // owes no destination share and its line keeps none (its NF-e would carry the group
            // and be refused).
            Campo("ALIQ_ICMS_INTERNA_UF_DESTINO")->SetAsFloat(num("INTERNA_DESTINO_DIFAL"));
            Campo("ALIQ_INT_REDUCAO_DEST_DIFAL")->SetAsFloat(num("ALIQ_INT_REDUCAO_DEST_DIFAL"));
            Campo("PERCENTUAL_COMBATE_POBREZA")->SetAsFloat(num("FUNDO_DESTINO_DIFAL"));
            Campo("REDUCAO_BASE_ICMS_ST")->SetAsFloat(num("REDUCAO_SUBSTITUICAO"));
            Campo("ALIQUOTA_ICMS_ST")->SetAsFloat(num("ALIQUOTA_ICMS_INTERNA"));
            Campo("ALIQUOTA_CREDITO_PRESUMIDO")->SetAsFloat(num("CP_ALIQUOTA"));
            Campo("ALIQUOTA_CREDITO_PRESUMIDO_MT")->SetAsFloat(num("CP_ALIQUOTA_CUSTO_ICMS"));
            if (G("CP_GERAR_TITULO_PAGAR_RETENCAO")->AsInteger() == 1)
                Campo("ALIQUOTA_RETENCAO")->SetAsFloat(num("CP_ALIQUOTA_RETENCAO"));
            Campo("COD_AJUSTE_CREDITO_PRESUMIDO")->SetAsVariant(G("CP_CODIGO_AJUSTE")->AsVariant());
            Campo("ID_HISTORICO_CRED_PRESUMIDO")->SetAsVariant(G("CP_ID_HISTORICO_ICMS")->AsVariant());
            Campo("COD_AJUSTE_PRESUMIDO_APURACAO")->SetAsVariant(G("CP_CODIGO_AJUSTE_APURACAO")->AsVariant());
            Campo("POSSUI_RESOLUCAO_ICMS_SEFAZ")->SetAsInteger(G("ID_POSSUI_RESOLUCAO_SEFAZ_33")->AsInteger());
        }
        if (texto("CP_BENEFICIO") == QLatin1String("CP")) {
            const QString inicio = U("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de ")
                                   + texto("CP_UF");
            const QString fim = U("Por favor, corrija a parametrização ou contacte o Suporte!");
            const std::pair<const char *, const char *> exigidos[] = {
                {"CP_CODIGO_AJUSTE", ", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"},
                {"CP_CODIGO_AJUSTE_APURACAO", ", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD "},
                {"CP_ID_HISTORICO_ICMS", ", porém não foi informado o Histórico da Apuração e EFD"},
                {"CP_OBSERVACAO", ", porém não foi informado a Observação da Apuração e EFD"}};
            for (const auto &[coluna, falta] : exigidos)
                if (texto(coluna).isEmpty()) {
                    Aviso(inicio + U(falta) + fim);
                    Abort();
                }
        }
        if (novo) {
            if (num("INTERNA_DESTINO_DIFAL") > 0)
                Campo("PERCENTUAL_ICMS_INTER_PART")->SetAsFloat(100);
            vicmsDiferidoGrupoICMS = num("ICMS_DIFERIDO");
            V_aliquota_ICMS = num("ALIQUOTA_ICMS");
            v_grupo_icms_possui_excecao_base_pis_cofins = G("POSSUI_EXCECAO_BASE_PIS_COFINS")->AsInteger();
            v_grupo_icms_deduz_icms_base_pis = G("DEDUZ_ICMS_BASE_PIS")->AsInteger();
            v_grupo_icms_deduz_icms_base_cofins = G("DEDUZ_ICMS_BASE_COFINS")->AsInteger();
            v_grupo_icms_deduz_fecp_base_pis = G("DEDUZ_FECP_BASE_PIS")->AsInteger();
            v_grupo_icms_deduz_fecp_base_cofins = G("DEDUZ_FECP_BASE_COFINS")->AsInteger();
            CarregaSituacaoICMS();
            VerificaSituacaoLinha();
            V_PossuiResolucaoSefaz_33 = G("ID_POSSUI_RESOLUCAO_SEFAZ_33")->AsInteger();
            V_AliquotaBeneficioFiscal = num("ID_ALIQUOTA_BENEFICIO_FISCAL");
            V_ReducaoBeneficioFiscal = num("ID_REDUCAO_BENEFICIO_FISCAL");
            V_CodigoAjusteIcmsDesonerado = texto("ID_CODIGO_AJUSTE");
        }
        CalculaDesoneracaoBeneficioFiscal();
        TQuery n;
        n.SQL.SetText(QStringLiteral("SELECT cf.codigo_ncm, p.id_classificacao_fiscal, m.codigo_material, m.codigo_almoxarifado, "
                                     "a.descricao FROM erp_ven.produto p "
                                     "JOIN erp_mat.material m ON m.codigo_material = p.codigo_material "
                                     "JOIN erp_mat.v_almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado "
                                     "LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal "
                                     "WHERE p.codigo_produto = :P"));
        n.ParamByName("P")->SetAsString(produto);
        n.Open();
        if (n.IsEmpty()) {
            Campo("CODIGO_NCM")->Clear();
            Campo("ID_CLASSIFICACAO_FISCAL")->Clear();
        } else {
            Campo("CODIGO_NCM")->SetAsVariant(n.Fields[0]->AsVariant());
            Campo("ID_CLASSIFICACAO_FISCAL")->SetAsVariant(n.Fields[1]->AsVariant());
            Campo("CODIGO_MATERIAL")->SetAsVariant(n.Fields[2]->AsVariant());
            Campo("CODIGO_ALMOXARIFADO")->SetAsVariant(n.Fields[3]->AsVariant());
            Campo("DESCRICAO_ALMOXARIFADO")->SetAsVariant(n.Fields[4]->AsVariant());
        }
        if (RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) {
            const qint64 nota = CampoNota("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt();
            const double proposta = BuscaCFOPGrupoICMS(true, nota);
            TQuery t;
            t.SQL.SetText(QStringLiteral("SELECT CASE WHEN p.natureza = 'S' THEN 'S' ELSE 'P' END, coalesce(p.tributa_ipi, 0), "
                                         "coalesce(cf.aliquota_ipi, 0) FROM erp_ven.produto p "
                                         "LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal "
                                         "WHERE p.codigo_produto = :P"));
            t.ParamByName("P")->SetAsString(produto);
            t.Open();
            if (!t.IsEmpty()) {
                Campo("TIPO")->SetAsVariant(t.Fields[0]->AsVariant());
                if (t.Fields[1]->AsInteger() == 1)
                    Campo("IPI")->SetAsFloat(t.Fields[2]->AsFloat());
            }
            if (novo) {
                if (proposta != 0)
                    Campo("CODIGO_NATUREZA_OPERACAO")->SetAsFloat(proposta);
                else if (Campo("CODIGO_NATUREZA_OPERACAO")->AsFloat() == 0)
                    Campo("CODIGO_NATUREZA_OPERACAO")->SetAsFloat(BuscaCFOPGrupoICMS(false, nota));
                HabilitaAbaDifal();
            }
        }
        const QVariant pauta = Valor(QStringLiteral("/*PRG# 4488*/ SELECT ip.preco FROM erp_ven.item_preco ip "
                                                    "JOIN erp_ven.produto p ON p.sequencial_produto = ip.sequencial_produto "
                                                    "WHERE p.codigo_produto = :P AND ip.preco > 0 "
                                                    "AND ip.sequencial_tabela_preco = (SELECT tabela_pauta FROM erp.config_erp LIMIT 1)"),
                                     {{"P", produto}});
        Campo("VALOR_UNITARIO_PAUTA")->SetAsFloat(pauta.isNull() ? 0 : pauta.toDouble());
    }
    if (DBEdit9->Text() != old_produto) {
        parametros_pis_cofins_metodo_b();
        CarregaImpostosNotaComplementada(produto);
    }
}

double TF_Nota_Avulsa_Detalhe_Item::BuscaCFOPGrupoICMS(bool porProduto, qint64 nota)
{
    QString sql = QStringLiteral(
        "/*PRG# 4489*/ SELECT coalesce(max(i.codigo_natureza_operacao), 0) FROM erp_ven.item_grupo_icms i "
        "JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = :NOTA "
        "JOIN erp_mat.estado e ON e.uf = :UF "
        "WHERE i.codigo_regiao_uf = e.codigo_regiao_uf AND i.sequencial_categoria_pedido = n.sequencial_categoria_pedido");
    // The region of the state the invoice goes to.
    QList<std::pair<QString, QVariant>> params{{"NOTA", nota}, {"UF", NotaDetalhe->UfDestino()}};
    if (porProduto) {
        sql += QStringLiteral(" AND i.sequencial_grupo_icms = (SELECT sequencial_grupo_icms FROM erp_ven.produto "
                              "WHERE codigo_produto = :P)");
        params.append({QStringLiteral("P"), DBEdit9->Text().trimmed()});
    }
    return Valor(sql, params).toDouble();
}

void TF_Nota_Avulsa_Detalhe_Item::b_produtoClick(TObject *)
{
    MostraCampo(DBEdit9);
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    const bool servico = Campo("TIPO")->AsString() == QLatin1String("S");
    F_PesquisaGlobal->Query->SQL.SetText(
        servico ? QStringLiteral("SELECT codigo_material AS \"Código\", descricao AS \"Descrição\" FROM erp_mat.material "
                                 "WHERE tipo_material = 'S' AND upper(descricao) LIKE :WordSearch ORDER BY descricao")
                : QStringLiteral("SELECT nome AS \"Descrição\", codigo_produto AS \"Código\" FROM erp_ven.produto "
                                 "WHERE upper(nome) LIKE :WordSearch ORDER BY nome"));
    F_PesquisaGlobal->ResultField = servico ? 1 : 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull())
        return;
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    Campo(servico ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO")->SetAsVariant(v);
    DBEdit9Exit(DBEdit9);
}

void TF_Nota_Avulsa_Detalhe_Item::AdrockDBRadioGroup1Click(TObject *)
{
    if (!EmEdicao())
        return;
    const bool servico = Campo("TIPO")->AsString() == QLatin1String("S");
    Label15->setText(servico ? QString::fromUtf8("Serviço") : QStringLiteral("Produto"));
    DBEdit9->SetDataField(servico ? QStringLiteral("CODIGO_MATERIAL") : QStringLiteral("CODIGO_PRODUTO"));
    for (const char *c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA",
                          "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NATUREZA_OPERACAO"})
        Campo(c)->Clear();
    for (const char *c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"})
        Campo(c)->SetAsFloat(0);
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit15Enter(TObject *)
{
    old_cfop = Campo("CODIGO_NATUREZA_OPERACAO")->AsString();
}

void TF_Nota_Avulsa_Detalhe_Item::FocaCFOP() { MostraCampo(tsImpostos->TabVisible() ? DBEdit15 : DBEdit46); }

void TF_Nota_Avulsa_Detalhe_Item::DBEdit15Exit(TObject *)
{
    Ao_Sair aba{[this] { HabilitaAbaDifal(); }};
    const QString cfop = Campo("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed();
    if (EmEdicao() && !cfop.isEmpty()) {
        QString erro;
        QString nome;
        if (NotaDetalhe->valida_cfop == 1) {
            nome = NotaDetalhe->NaturezaOperacaoPermitida(Campo("CODIGO_NATUREZA_OPERACAO")->AsVariant(), erro);
        } else {
            nome = Valor(QStringLiteral("SELECT descricao FROM erp_mat.natureza_operacao WHERE codigo_natureza_operacao = :C "
                                        "AND coalesce(operacao, 'S') = 'S' ORDER BY tipo_natureza LIMIT 1"),
                         {{"C", Campo("CODIGO_NATUREZA_OPERACAO")->AsVariant()}}).toString();
            if (Valor(QStringLiteral("SELECT 1 FROM erp_mat.natureza_operacao WHERE codigo_natureza_operacao = :C "
                                     "AND coalesce(operacao, 'S') = 'S' LIMIT 1"),
                      {{"C", Campo("CODIGO_NATUREZA_OPERACAO")->AsVariant()}}).isNull())
                erro = QStringLiteral("Natureza de Operação inexistente !");
        }
        if (!erro.isEmpty()) {
            MessageDlg(erro, mtError, {mbOK});
            FocaCFOP();
            Abort();
        }
        Campo("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(nome.toUpper());
    }
    if (cfop != old_cfop)
        parametros_pis_cofins_metodo_b();
}

void TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick(TObject *)
{
    FocaCFOP();
    QString sql = QStringLiteral("SELECT DISTINCT codigo_natureza_operacao AS \"Código\", upper(descricao) AS \"Descrição\" "
                                 "FROM erp_mat.natureza_operacao WHERE coalesce(operacao, 'S') = 'S'");
    TValoresParametros params;
    if (NotaDetalhe->valida_cfop == 1) {
        const QString ufNota = NotaDetalhe->UfDestino();
        const QString ufEmpresa = NotaDetalhe->UfEmpresa();
        sql += QStringLiteral(" AND tipo_natureza = :TIPO");
        params.append({QStringLiteral("TIPO"), ufEmpresa == ufNota          ? QStringLiteral("DE")
                                               : ufNota == QLatin1String("EX") ? QStringLiteral("EI")
                                                                               : QStringLiteral("FE")});
    }
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant v = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QStringLiteral("Descrição"), params);
    if (v.isNull())
        return;
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    Campo("CODIGO_NATUREZA_OPERACAO")->SetAsVariant(v);
    DBEdit15Exit(DBEdit15);
}

// ---- PIS/COFINS of method B ------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::LimpaPisCofins()
{
    for (const char *c : {"SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                          "DESCRICAO_SITUACAO_PIS", "ID_NATUREZA_RECEITA_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS"})
        Campo(c)->Clear();
}

void TF_Nota_Avulsa_Detalhe_Item::parametros_pis_cofins_metodo_b()
{
    if (metodo_pis_cofins != QLatin1String("METODO_B") || v_nota_complementar != 0 || !EmEdicao())
        return;
    // The rule of the classification for the client, else for the CFOP (end consumers and
    // individuals, or the others), else the classification's own columns; the first one counts.
    TQuery r;
    r.SQL.SetText(QStringLiteral(
        "/*PRG# 4489*/ WITH consumidor AS (SELECT EXISTS (SELECT 1 FROM erp_fin.cliente cl "
        "     LEFT JOIN erp_ven.entidade e ON e.id_entidade = cl.id_entidade "
        "     WHERE cl.codigo_cliente = :CODIGO_CLIENTE AND (cl.consumidor_final = 1 OR e.tipo_entidade = 'F')) AS sim) "
        "SELECT * FROM ("
        " SELECT 1 AS regra, c.codigo_situacao_pis_cofins, c.aliquota_pis, c.aliquota_cofins, c.id_natureza_receita_pis_cofins, "
        "        c.id_observacao_pis_cofins, 0 AS consumidor_final FROM erp_fis.classificacao_fiscal_cliente c "
        "  WHERE c.codigo_cliente = :CODIGO_CLIENTE AND c.id_classificacao_fiscal = :ID_CLASSIFICACAO_FISCAL "
        " UNION ALL "
        " SELECT 2, c.codigo_situacao_pis_cofins, c.aliquota_pis, c.aliquota_cofins, c.id_natureza_receita_pis_cofins, "
        "        c.id_observacao_pis_cofins, 1 FROM erp_fis.classificacao_fiscal_pc_fisica c, consumidor "
        "  WHERE consumidor.sim AND c.codigo_natureza_operacao = :SEQUENCIAL_NATUREZA_OPERACAO "
        "    AND c.id_classificacao_fiscal = :ID_CLASSIFICACAO_FISCAL "
        " UNION ALL "
        " SELECT 3, c.codigo_situacao_pis_cofins, c.aliquota_pis, c.aliquota_cofins, c.id_natureza_receita_pis_cofins, "
        "        c.id_observacao_pis_cofins, 0 FROM erp_fis.classificacao_fiscal_pc c, consumidor "
        "  WHERE NOT consumidor.sim AND c.codigo_natureza_operacao = :SEQUENCIAL_NATUREZA_OPERACAO "
        "    AND c.id_classificacao_fiscal = :ID_CLASSIFICACAO_FISCAL "
        " UNION ALL "
        " SELECT 4, CASE WHEN consumidor.sim THEN cf.codigo_situacao_pc_fisica ELSE cf.codigo_situacao_pis_cofins END, "
        "        CASE WHEN consumidor.sim THEN cf.aliquota_pis_fisica ELSE cf.aliquota_pis END, "
        "        CASE WHEN consumidor.sim THEN cf.aliquota_cofins_fisica ELSE cf.aliquota_cofins END, "
        "        CASE WHEN consumidor.sim THEN cf.id_natureza_receita_pc_fisica ELSE cf.id_natureza_receita_pis_cofins END, "
        "        CASE WHEN consumidor.sim THEN cf.id_observacao_pc_fisica ELSE cf.id_observacao_pis_cofins END, "
        "        CASE WHEN consumidor.sim THEN 1 ELSE 0 END "
        "   FROM erp_fis.classificacao_fiscal cf, consumidor "
        "  WHERE cf.id_classificacao_fiscal = :ID_CLASSIFICACAO_FISCAL "
        "    AND EXISTS (SELECT 1 FROM erp_fin.cliente WHERE codigo_cliente = :CODIGO_CLIENTE)"
        ") r WHERE (SELECT metodo_pis_cofins FROM erp.config_erp LIMIT 1) = 'METODO_B' "
        "ORDER BY regra LIMIT 1"));
    r.ParamByName("CODIGO_CLIENTE")->SetAsVariant(CampoNota("CODIGO_CLIENTE")->AsVariant());
    r.ParamByName("ID_CLASSIFICACAO_FISCAL")->SetAsVariant(Campo("ID_CLASSIFICACAO_FISCAL")->AsVariant());
    r.ParamByName("SEQUENCIAL_NATUREZA_OPERACAO")->SetAsVariant(Campo("CODIGO_NATUREZA_OPERACAO")->AsVariant());
    r.Open();
    const bool temClassificacao = !Campo("ID_CLASSIFICACAO_FISCAL")->IsNull();
    auto R = [&r](const char *n) { return r.FieldByName(QString::fromLatin1(n)); };
    if (!r.IsEmpty() && !R("CODIGO_SITUACAO_PIS_COFINS")->AsString().trimmed().isEmpty() && temClassificacao) {
        const QVariant situacao = R("CODIGO_SITUACAO_PIS_COFINS")->AsVariant();
        Campo("SITUACAO_TRIBUTARIA_PIS")->SetAsVariant(situacao);
        Campo("SITUACAO_TRIBUTARIA_COFINS")->SetAsVariant(situacao);
        Campo("ALIQUOTA_PERCENTUAL_PIS")->SetAsFloat(R("ALIQUOTA_PIS")->AsFloat());
        Campo("ALIQUOTA_PERCENTUAL_COFINS")->SetAsFloat(R("ALIQUOTA_COFINS")->AsFloat());
        Campo("ID_NATUREZA_RECEITA_PIS_COFINS")->SetAsVariant(R("ID_NATUREZA_RECEITA_PIS_COFINS")->AsVariant());
        Campo("ID_OBSERVACAO_PIS_COFINS")->SetAsVariant(R("ID_OBSERVACAO_PIS_COFINS")->AsVariant());
        const QVariant descricao = Valor(QStringLiteral("SELECT descricao FROM erp_fis.situacao_tributaria_pis_cofins "
                                                        "WHERE codigo_situacao_pis_cofins = :S AND coalesce(operacao, 'S') = 'S'"),
                                         {{"S", situacao}});
        Campo("DESCRICAO_SITUACAO_PIS")->SetAsVariant(descricao);
        Campo("DESCRICAO_SITUACAO_COFINS")->SetAsVariant(descricao);
        return;
    }
    if (!temClassificacao && Campo("TIPO")->AsString() == QLatin1String("P")) {
        MessageDlg(U("Classificação Fiscal não informada para o produto selecionado, deve ser informada no Cadastro do produto! "
                     "Verifique também se o almoxarifado padrão está preenchido!"),
                   mtInformation, {mbOK});
        old_produto = QStringLiteral("0");
        LimpaPisCofins();
        Abort();
    }
    if (r.IsEmpty())
        return;
    const QString classificacao = Campo("ID_CLASSIFICACAO_FISCAL")->AsString();
    const QString inicio = U("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro ");
    switch (R("REGRA")->AsInteger()) {
    case 1:
        MessageDlg(inicio + U("classificação fiscal: ") + classificacao + U("na Aba \"Clientes\" para o cliente: ")
                       + CampoNota("CODIGO_CLIENTE")->AsString(),
                   mtInformation, {mbOK});
        break;
    case 2:
        MessageDlg(inicio + U("classificação fiscal: ") + classificacao
                       + U("na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: ")
                       + Campo("CODIGO_NATUREZA_OPERACAO")->AsString(),
                   mtInformation, {mbOK});
        break;
    case 3:
        Aviso(inicio + U("de classificação fiscal: ") + classificacao + U(" para variação por cfop: ")
              + Campo("CODIGO_NATUREZA_OPERACAO")->AsString());
        break;
    default:
        if (R("CONSUMIDOR_FINAL")->AsInteger() > 0)
            Aviso(U("O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser preenchido no "
                    "cadastro de classificação fiscal: ") + classificacao);
        else
            Aviso(inicio + U("de classificação fiscal: ") + classificacao);
    }
    LimpaPisCofins();
    old_produto = QStringLiteral("0");
    old_cfop = QStringLiteral("0");
    Abort();
}

void TF_Nota_Avulsa_Detalhe_Item::CarregaParametrosBasePisCofins()
{
    v_empresa_deduz_icms_pis = v_empresa_deduz_icms_cofins = v_empresa_deduz_fecp_base_pis = v_empresa_deduz_fecp_base_cofins = 0;
    v_grupo_icms_possui_excecao_base_pis_cofins = v_grupo_icms_deduz_icms_base_pis = v_grupo_icms_deduz_icms_base_cofins =
        v_grupo_icms_deduz_fecp_base_pis = v_grupo_icms_deduz_fecp_base_cofins = 0;
    TQuery e;
    e.SQL.SetText(QStringLiteral("SELECT coalesce(deduz_icms_pis, 0), coalesce(deduz_icms_cofins, 0), "
                                 "coalesce(deduz_fecp_base_pis, 0), coalesce(deduz_fecp_base_cofins, 0) "
                                 "FROM erp_fis.empresa WHERE codigo_empresa = :E"));
    e.ParamByName("E")->SetAsVariant(CampoNota("CODIGO_EMPRESA")->AsVariant());
    e.Open();
    if (!e.IsEmpty()) {
        v_empresa_deduz_icms_pis = e.Fields[0]->AsInteger();
        v_empresa_deduz_icms_cofins = e.Fields[1]->AsInteger();
        v_empresa_deduz_fecp_base_pis = e.Fields[2]->AsInteger();
        v_empresa_deduz_fecp_base_cofins = e.Fields[3]->AsInteger();
    }
    TQuery g;
    g.SQL.SetText(QStringLiteral(
        "SELECT coalesce(i.possui_excecao_base_pis_cofins, 0), coalesce(i.deduz_icms_base_pis, 0), "
        "coalesce(i.deduz_icms_base_cofins, 0), coalesce(i.deduz_fecp_base_pis, 0), coalesce(i.deduz_fecp_base_cofins, 0) "
        "FROM erp_ven.item_grupo_icms i JOIN erp_ven.produto p ON p.sequencial_grupo_icms = i.sequencial_grupo_icms "
        "WHERE p.codigo_produto = :P AND i.codigo_regiao_uf = :REGIAO AND i.sequencial_categoria_pedido = :C "
        "ORDER BY i.sequencial_item_grupo_icms LIMIT 1"));
    g.ParamByName("P")->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
    g.ParamByName("REGIAO")->SetAsString(RegiaoUFCliente(CampoNota("CODIGO_CLIENTE")->AsLargeInt()));
    g.ParamByName("C")->SetAsVariant(CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
    g.Open();
    if (!g.IsEmpty()) {
        v_grupo_icms_possui_excecao_base_pis_cofins = g.Fields[0]->AsInteger();
        v_grupo_icms_deduz_icms_base_pis = g.Fields[1]->AsInteger();
        v_grupo_icms_deduz_icms_base_cofins = g.Fields[2]->AsInteger();
        v_grupo_icms_deduz_fecp_base_pis = g.Fields[3]->AsInteger();
        v_grupo_icms_deduz_fecp_base_cofins = g.Fields[4]->AsInteger();
    }
}

// ---- ICMS situation, relief and DIFAL --------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::CarregaSituacaoICMS()
{
    TQuery s;
    s.SQL.SetText(QStringLiteral("SELECT descricao, coalesce(diferimento, 0), coalesce(codigo_tipo_tributacao, 0), "
                                 "coalesce(codigo_tipo_reducao, 0) FROM erp_fis.situacao_tributaria "
                                 "WHERE codigo_situacao_tributaria = :S"));
    s.ParamByName("S")->SetAsString(Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    s.Open();
    V_CodigoSituacaoTributaria = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    V_Diferimento = s.IsEmpty() ? 0 : s.Fields[1]->AsInteger();
    V_CodigoTipoTributacao = s.IsEmpty() ? 0 : s.Fields[2]->AsInteger();
    V_CodigoTipoReducao = s.IsEmpty() ? 0 : s.Fields[3]->AsInteger();
    if (EmEdicao())
        Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->SetAsVariant(s.IsEmpty() ? QVariant() : s.Fields[0]->AsVariant());
}

void TF_Nota_Avulsa_Detalhe_Item::CarregaBeneficioFiscalICMS()
{
    TQuery b;
    b.SQL.SetText(QStringLiteral(
        "SELECT coalesce(f.possui_resolucao_sefaz_33, 0), coalesce(f.aliquota_beneficio_fiscal, 0), "
        "coalesce(f.reducao_beneficio_fiscal, 0), CASE WHEN coalesce(f.possui_resolucao_sefaz_33, 0) <> 0 THEN f.codigo_ajuste END "
        "FROM erp_ven.item_grupo_icms i "
        "JOIN erp_ven.grupo_icms_beneficio_fiscal f ON f.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms "
        "JOIN erp_ven.produto p ON p.sequencial_grupo_icms = i.sequencial_grupo_icms "
        "WHERE p.codigo_produto = :P AND f.beneficio_fiscal = 'ID' AND i.codigo_regiao_uf = :REGIAO "
        "AND i.sequencial_categoria_pedido = :C ORDER BY i.sequencial_item_grupo_icms LIMIT 1"));
    b.ParamByName("P")->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
    b.ParamByName("REGIAO")->SetAsString(RegiaoUFCliente(CampoNota("CODIGO_CLIENTE")->AsLargeInt()));
    b.ParamByName("C")->SetAsVariant(CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
    b.Open();
    if (b.IsEmpty())
        return;
    V_PossuiResolucaoSefaz_33 = b.Fields[0]->AsInteger();
    V_AliquotaBeneficioFiscal = b.Fields[1]->AsFloat();
    V_ReducaoBeneficioFiscal = b.Fields[2]->AsFloat();
    V_CodigoAjusteIcmsDesonerado = b.Fields[3]->AsString();
}

void TF_Nota_Avulsa_Detalhe_Item::ExibeCamposDesoneracao()
{
    V_exige_beneficio_fiscal_icms =
        Valor(QStringLiteral("SELECT coalesce(exige_beneficio_fiscal_icms, 0) FROM erp_fis.empresa WHERE codigo_empresa = :E"),
              {{"E", CampoNota("CODIGO_EMPRESA")->AsVariant()}}).toInt();
    const bool mostra = V_exige_beneficio_fiscal_icms == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{DBEditaliqdeson, DBEditvldeson, lblAliquotaDesoneracao, lblValorDesoneracao,
                                                       edtAliquotaDesoneracao, edtValorDesoneracao,
                                                       lblAliquotaDesoneracaoComplemento, lblValorDesoneracaoComplemento})
        w->setVisible(mostra);
}

double TF_Nota_Avulsa_Detalhe_Item::ValorOperacaoDesoneracao()
{
    TQuery n;
    n.SQL.SetText(QStringLiteral("SELECT coalesce(c.nota_complemento, 0), n.sequencial_pdv, n.id_cupom FROM erp_mat.nota_saida n "
                                 "JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido "
                                 "WHERE n.sequencial_nota_saida = :N"));
    n.ParamByName("N")->SetAsLargeInt(CampoNota("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt());
    n.Open();
    if (n.IsEmpty())
        return 0;
    if (n.Fields[0]->AsInteger() == 1
        || (!n.Fields[1]->IsNull() && n.Fields[2]->IsNull() && Campo("DESCONTO_VALOR")->AsFloat() == 0))
        return Campo("VALOR_TOTAL")->AsFloat();
    const bool kg = Campo("CODIGO_UNIDADE_MEDIDA")->AsString().toUpper() == QLatin1String("KG");
    return (kg ? Campo("PESO")->AsFloat() : Campo("QUANTIDADE")->AsFloat()) * Campo("VALOR_UNITARIO")->AsFloat();
}

bool TF_Nota_Avulsa_Detalhe_Item::EmpresaPossuiBeneficioICMS(const QString &situacao, const QVariant &empresa)
{
    return !Valor(QStringLiteral("SELECT codigo_beneficio FROM erp_fis.empresa_beneficio_icms WHERE codigo_empresa = :E "
                                 "AND codigo_situacao_tributaria = :S LIMIT 1"),
                  {{"E", empresa}, {"S", situacao}}).isNull();
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaDesoneracaoBeneficioFiscal()
{
    if (!EmEdicao())
        return;
    nota_avulsa::TDesoneracao d;
    d.valorTotal = Campo("VALOR_TOTAL")->AsFloat();
    if (d.valorTotal <= 0)
        return;
    d.valorOperacao = ValorOperacaoDesoneracao();
    d.aliquotaDesoneracao = Campo("ALIQUOTA_DESONERACAO")->AsFloat();
    d.reducaoBaseIcms = Campo("REDUCAO_BASE_ICMS")->AsFloat();
    d.exigeBeneficio = V_exige_beneficio_fiscal_icms == 1;
    d.empresaPossuiBeneficio = d.exigeBeneficio && d.aliquotaDesoneracao > 0
                               && EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria, CampoNota("CODIGO_EMPRESA")->AsVariant());
    d.possuiResolucao33 = V_PossuiResolucaoSefaz_33;
    d.codigoTipoTributacao = V_CodigoTipoTributacao;
    d.diferimento = V_Diferimento;
    d.codigoTipoReducao = V_CodigoTipoReducao;
    d.codigoAjuste = V_CodigoAjusteIcmsDesonerado;
    d.valorDesoneracao = Campo("VALOR_DESONERACAO")->AsFloat();
    d.motivo = Campo("MOTIVO_DESONERACAO_ICMS")->AsInteger();
    d.codigoAjusteLinha = Campo("COD_AJUSTE_ICMS_DESONERADO")->AsString();
    nota_avulsa::CalculaDesoneracao(d);
    Campo("VALOR_DESONERACAO")->SetAsFloat(d.valorDesoneracao);
    if (d.motivo == 0)
        Campo("MOTIVO_DESONERACAO_ICMS")->Clear();
    else
        Campo("MOTIVO_DESONERACAO_ICMS")->SetAsInteger(d.motivo);
    Campo("COD_AJUSTE_ICMS_DESONERADO")->SetAsString(d.codigoAjusteLinha);
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaValorDesoneracao()
{
    if (!EmEdicao())
        return;
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT suframa, data_validade_suframa, coalesce(orgao_publico, 0) FROM erp_fin.cliente "
                                 "WHERE codigo_cliente = :C"));
    c.ParamByName("C")->SetAsVariant(CampoNota("CODIGO_CLIENTE")->AsVariant());
    c.Open();
    const bool suframa = !c.IsEmpty() && !c.Fields[0]->AsString().trimmed().isEmpty()
                         && !(CampoNota("DATA_SAIDA")->AsDateTime() > c.Fields[1]->AsDateTime())
                         && v_operacao != QLatin1String("B");
    const bool orgaoPublico = !c.IsEmpty() && c.Fields[2]->AsInteger() == 1;
    if (!suframa && !orgaoPublico && V_PossuiResolucaoSefaz_33 != 0) {
        CalculaDesoneracaoBeneficioFiscal();
        return;
    }
    // By the rate over the line's total on the normal page, over its ICMS base on the complement.
    const double total = Campo("VALOR_TOTAL")->AsFloat();
    if (tsImpostos->TabVisible() && !DBEditvldeson->isHidden() && DBEditvldeson->Enabled() && total > 0)
        Campo("VALOR_DESONERACAO")->SetAsFloat(
            nota_avulsa::RedondaValores(2, Campo("ALIQUOTA_DESONERACAO")->AsFloat() * total / 100));
    else if (TabSheetComplemento->TabVisible() && !edtAliquotaDesoneracao->isHidden() && edtValorDesoneracao->Enabled())
        Campo("VALOR_DESONERACAO")->SetAsFloat(nota_avulsa::RedondaValores(
            2, Campo("ALIQUOTA_DESONERACAO")->AsFloat() * Campo("BASE_CALCULO_ICMS")->AsFloat() / 100));
}

TF_Nota_Avulsa_Detalhe_Item::PerfilDestinatario TF_Nota_Avulsa_Detalhe_Item::Q_Entidade()
{
    // The client's profile when the invoice names one, else the supplier's.
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT CASE WHEN coalesce(e.nao_contribuinte_icms, 0) = 1 THEN 9 "
        "            WHEN x.uf = 'EX' THEN 9 "
        "            WHEN e.tipo_entidade IN ('J', 'F') THEN "
        "                 CASE WHEN coalesce(upper(trim(e.rg_inscricao)), '') IN ('', 'ISENTO') THEN 2 ELSE 1 END "
        "            ELSE 9 END AS indicador, coalesce(e.nao_contribuinte_icms, 0), x.consumidor_final "
        "FROM (SELECT 1 AS ordem, c.id_entidade, c.uf, coalesce(c.consumidor_final, 0) AS consumidor_final "
        "        FROM erp_fin.cliente c WHERE c.codigo_cliente = :CODIGO_CLIENTE AND :CODIGO_CLIENTE > 0 "
        "      UNION ALL "
        "      SELECT 2, f.id_entidade, NULL, 0 FROM erp_mat.fornecedor f "
        "       WHERE f.codigo_fornecedor = :CODIGO_FORNECEDOR AND :CODIGO_FORNECEDOR > 0) x "
        "JOIN erp_ven.entidade e ON e.id_entidade = x.id_entidade ORDER BY x.ordem LIMIT 1"));
    q.ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(CampoNota("CODIGO_CLIENTE")->AsLargeInt());
    q.ParamByName("CODIGO_FORNECEDOR")->SetAsLargeInt(CampoNota("CODIGO_FORNECEDOR")->AsLargeInt());
    q.Open();
    PerfilDestinatario p;
    if (!q.IsEmpty()) {
        p.indicador = q.Fields[0]->AsInteger();
        p.naoContribuinte = q.Fields[1]->AsInteger() == 1;
        p.consumidorFinal = q.Fields[2]->AsInteger() == 1;
    }
    return p;
}

QString TF_Nota_Avulsa_Detalhe_Item::FormaDifalConsumidorFinal()
{
    const QVariant forma = Valor(QStringLiteral(
        "SELECT coalesce(i.forma_difal_consumidor_final, 'N') FROM erp_ven.item_grupo_icms i "
        "JOIN erp_ven.produto p ON p.sequencial_grupo_icms = i.sequencial_grupo_icms "
        "WHERE p.codigo_produto = :P AND i.codigo_regiao_uf = :REGIAO AND i.sequencial_categoria_pedido = :C "
        "ORDER BY i.sequencial_item_grupo_icms LIMIT 1"),
        {{"P", Campo("CODIGO_PRODUTO")->AsString()},
         {"REGIAO", RegiaoUFCliente(CampoNota("CODIGO_CLIENTE")->AsLargeInt())},
         {"C", CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant()}});
    return forma.isNull() ? QStringLiteral("N") : forma.toString();
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaDifal()
{
    if (!EmEdicao())
        return;
    const PerfilDestinatario destinatario = Q_Entidade();
    nota_avulsa::TDifal d;
    const QString forma = FormaDifalConsumidorFinal();
    d.formaGrupo = forma.isEmpty() ? 'N' : forma.at(0).toLatin1();
    d.indicador = destinatario.indicador;
    d.naoContribuinte = destinatario.naoContribuinte;
    d.consumidorFinal = destinatario.consumidorFinal;
    d.valorTotal = Campo("VALOR_TOTAL")->AsFloat();
    d.baseCalculoIcms = Campo("BASE_CALCULO_ICMS")->AsFloat();
    d.valorIcms = Campo("VALOR_ICMS_NFE")->AsFloat();
    d.icms = Campo("ICMS")->AsFloat();
    d.ipi = Campo("IPI_VALOR")->AsFloat();
    d.despesas = Campo("DESPESAS_ACESSORIAS")->AsFloat();
    d.frete = NotaDetalhe->FreteCobrado() > 0 ? Campo("VALOR_FRETE")->AsFloat() : 0;
    d.aliquotaInternaDestino = Campo("ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat();
    d.reducaoDestino = Campo("ALIQ_INT_REDUCAO_DEST_DIFAL")->AsFloat();
    d.percentualPartilha = Campo("PERCENTUAL_ICMS_INTER_PART")->AsFloat();
    d.percentualCombatePobreza = Campo("PERCENTUAL_COMBATE_POBREZA")->AsFloat();
    d.baseDestino = Campo("BASE_CALCULO_ICMS_UF_DESTINO")->AsFloat();
    nota_avulsa::CalculaDifal(d);
    Campo("PERCENTUAL_ICMS_INTER_PART")->SetAsFloat(d.percentualPartilha);
    Campo("VALOR_ICMS_INTER_UF_REM")->SetAsFloat(d.valorRemetente);
    Campo("VALOR_ICMS_INTER_UF_DESTINO")->SetAsFloat(d.valorDestino);
    Campo("VALOR_COMBATE_POBREZA")->SetAsFloat(d.valorCombatePobreza);
    if (d.aliquotaInternaDestino > 0 && d.icms > 0) {
        // Rates given: the interstate rate, the fund and the destination base follow the run.
        Campo("PERCENTUAL_COMBATE_POBREZA")->SetAsFloat(d.percentualCombatePobreza);
        Campo("ALIQUOTA_ICMS_INTER")->SetAsFloat(d.aliquotaInter);
        Campo("BASE_CALCULO_ICMS_UF_DESTINO")->SetAsFloat(d.baseDestino);
    }
    Campo("FORMA_CALCULO_DIFAL")->SetAsString(QString(QLatin1Char(d.forma)));
    if (d.avisoGrupoSemDifal)
        MessageDlg(U("Não é possível realizar esta operação porque o Grupo de ICMS está configurado para não calcular DIFAL para "
                     "cliente Consumidor Final Contribuinte de ICMS!"),
                   mtInformation, {mbOK});
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaAbaDifal()
{
    const QString cfop = Campo("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed();
    // The foreign VAT layout has no DIFAL page.
    const bool interestadual = cfop.startsWith(QLatin1Char('6')) || cfop.startsWith(QLatin1Char('7'));
    if (tsImpostos->TabVisible()) {
        TabDIFAL->SetTabVisible(interestadual);
        TabDIFAL->SetEnabled(interestadual);
    } else {
        TabDIFAL->SetTabVisible(false);  // the foreign layout has no DIFAL page
        if (TabSheetComplemento->TabVisible()) {
            TabSheetDifal->SetTabVisible(interestadual);
            TabSheetDifal->SetEnabled(interestadual);
        }
    }
}

void TF_Nota_Avulsa_Detalhe_Item::btnCalculoDifal1Click(TObject *)
{
    const bool temValores = Campo("VALOR_ICMS_INTER_UF_REM")->AsFloat() > 0 || Campo("VALOR_ICMS_INTER_UF_DESTINO")->AsFloat() > 0
                            || Campo("VALOR_COMBATE_POBREZA")->AsFloat() > 0;
    if (temValores && Application->MessageBox(U("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                                              QString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CalculaDifal();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditBaseISSExit(TObject *) { CalculaISS(); }

void TF_Nota_Avulsa_Detalhe_Item::CalculaISS()
{
    if (nota_servico_eletronica != 1 || !EmEdicao())
        return;
    double base = 0, valor = 0;
    nota_avulsa::CalculaISS(Campo("ISS")->AsFloat(), Campo("VALOR_TOTAL")->AsFloat(), base, valor);
    Campo("BASE_CALCULO_ISS")->SetAsFloat(base);
    Campo("VALOR_ISS")->SetAsFloat(valor);
}

// ---- stock place and assets --------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::btnAlmoxarifadoEstoqueClick(TObject *)
{
    if (Campo("CODIGO_MATERIAL")->AsString().trimmed().isEmpty()) {
        Aviso(U("É Necessário Informar o Produtos!"));
        MostraCampo(DBEdit9);
        Abort();
    }
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant v = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT a.codigo_almoxarifado AS \"Código\", a.descricao AS \"Descrição\" FROM erp_mat.v_almoxarifado a "
                       "WHERE a.codigo_empresa = :EMPRESA AND EXISTS (SELECT 1 FROM erp_mat.estoque e "
                       "WHERE e.codigo_almoxarifado = a.codigo_almoxarifado AND e.codigo_material = :MATERIAL)"),
        1, 2, 3, pgWordSearch, QStringLiteral("Descrição"),
        {{QStringLiteral("EMPRESA"), CampoNota("CODIGO_EMPRESA")->AsVariant()},
         {QStringLiteral("MATERIAL"), Campo("CODIGO_MATERIAL")->AsVariant()}});
    if (v.isNull())
        return;
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    Campo("CODIGO_ALMOXARIFADO")->SetAsVariant(v);
    MostraCampo(edtAlmoxarifado);
    edtAlmoxarifadoExit(edtAlmoxarifado);
}

void TF_Nota_Avulsa_Detalhe_Item::edtAlmoxarifadoExit(TObject *)
{
    if (!EmEdicao())
        return;
    if (Campo("CODIGO_ALMOXARIFADO")->AsInteger() == 0) {
        Campo("DESCRICAO_ALMOXARIFADO")->Clear();
        return;
    }
    if (Campo("CODIGO_MATERIAL")->AsString().trimmed().isEmpty()) {
        Aviso(U("É Necessário Informar o Produtos!"));
        Abort();
    }
    const QVariant nome = Valor(
        QStringLiteral("SELECT a.descricao FROM erp_mat.v_almoxarifado a WHERE a.codigo_almoxarifado = :A "
                       "AND a.codigo_empresa = :EMPRESA AND EXISTS (SELECT 1 FROM erp_mat.estoque e "
                       "WHERE e.codigo_almoxarifado = a.codigo_almoxarifado AND e.codigo_material = :MATERIAL)"),
        {{"A", Campo("CODIGO_ALMOXARIFADO")->AsVariant()}, {"EMPRESA", CampoNota("CODIGO_EMPRESA")->AsVariant()},
         {"MATERIAL", Campo("CODIGO_MATERIAL")->AsVariant()}});
    if (!nome.isNull()) {
        Campo("DESCRICAO_ALMOXARIFADO")->SetAsVariant(nome);
        return;
    }
    Application->MessageBox(U("Almoxarifado não localizado ou inativo!\nVerifique se o código foi digitado corretamente."),
                            U(" Atenção "), MB_OK | MB_ICONWARNING);
    MostraCampo(edtAlmoxarifado);
    Campo("DESCRICAO_ALMOXARIFADO")->Clear();
    Campo("CODIGO_ALMOXARIFADO")->Clear();
}

void TF_Nota_Avulsa_Detalhe_Item::AbreBens()
{
    Q_Bens.Close();
    Q_Bens.ParamByName("ID_ITEM_NOTA_SERVICO_BEM")->SetAsLargeInt(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->AsLargeInt());
    Q_Bens.Open();
}

void TF_Nota_Avulsa_Detalhe_Item::B_AdicionaAdiantamentoClick(TObject *)
{
    TQuery &itens = NotaDetalhe->Q_Item_Servico;
    // The link needs the line's key in the database: the line is saved first and comes back in edit.
    const qint64 item = Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->AsLargeInt();
    if (EmEdicao()) {
        MainTable = &itens;
        Grava();
        itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), item);
    }
    itens.Edit();
    AbreBens();
    if (Q_Bens.RecordCount() >= Campo("QUANTIDADE")->AsFloat()) {
        Aviso(U("A quantidade de bens não pode ser maior que a quantidade total de itens!"));
        MostraCampo(DBEditQuantidade);
        Abort();
    }
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant bem = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT b.descricao AS \"Descrição\", b.codigo_bem AS \"Código\", b.id_bem AS \"ID\" FROM erp_fis.bem b "
                       "WHERE b.data_baixa IS NULL AND NOT EXISTS (SELECT 1 FROM erp_mat.item_nota_servico_bem x "
                       "WHERE x.id_bem = b.id_bem AND x.sequencial_item_nota_servico = :ITEM)"),
        3, 1, 3, pgWordSearch, QStringLiteral("Descrição"), {{QStringLiteral("ITEM"), item}});
    if (bem.isNull())
        return;
    TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    try {
        Q_Bens.Append();
        Q_Bens.FieldByName(QStringLiteral("ID_BEM"))->SetAsVariant(bem);
        Q_Bens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->SetAsLargeInt(item);
        Q_Bens.Post();
        Q_Bens.ApplyUpdates();
        transacao.Commit();
    } catch (...) {
        transacao.Rollback();
        Q_Bens.CancelUpdates();
        AbreBens();
        throw;
    }
    Q_Bens.CommitUpdates();
    AbreBens();
}

void TF_Nota_Avulsa_Detalhe_Item::B_ExcluiAdiantamentoClick(TObject *)
{
    if (Q_Bens.IsEmpty() || MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    try {
        Q_Bens.Delete();
        Q_Bens.ApplyUpdates();
        transacao.Commit();
    } catch (...) {
        transacao.Rollback();
        Q_Bens.CancelUpdates();
        AbreBens();
        throw;
    }
    Q_Bens.CommitUpdates();
}
