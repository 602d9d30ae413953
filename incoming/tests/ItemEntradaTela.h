#pragma once
// The fixture of the item editor's asset and distribution tests: an invoice of asset or
// distribution categories from a supplier of another state, a machine as material, and the
// invoice and item editors opened as a clerk does.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "UiDataBaseFixture.h"

#include <QDateTime>

namespace erp::test {

// The entry CFOPs the item editor's tests use, with the PIS/COFINS credit base and type each allows.
inline const char *const kCreditosPisCofinsDosCfops[] = {
    "INSERT INTO erp_fis.base_credito_pis_cofins VALUES (2, 'Aquisição de bens utilizados como insumo'), (9, 'Máquinas, "
    "equipamentos e outros bens incorporados ao ativo imobilizado (crédito sobre encargos de depreciação)') ON CONFLICT DO NOTHING",
    "INSERT INTO erp_fis.tipo_credito_pis_cofins VALUES (101, 'Crédito vinculado à receita tributada no mercado interno - "
    "Alíquota Básica') ON CONFLICT DO NOTHING",
    "INSERT INTO erp_fis.base_credito_cfop VALUES (2101, 2), (2556, 2), (3101, 2), (1556, 2), (2551, 9) ON CONFLICT DO NOTHING",
    "INSERT INTO erp_fis.tipo_credito_cfop VALUES (2101, 101), (2556, 101), (3101, 101), (1556, 101), (2551, 101) ON CONFLICT DO "
    "NOTHING",
};

// The item editor's screens over company 1 of Rio Grande do Sul, its index, model 01, the states
// and the entry CFOPs' credits. The supplier, its goods and the categories are the fixture's own
// (Cadastros): by default a machine from a supplier of São Paulo for asset and distribution
// categories.
class ItemEntradaTela : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada, erp_mat.categoria_nota_entrada, "
              "erp_mat.categoria_entrada_usuario, erp_mat.fornecedor, erp_ven.entidade, erp_fis.empresa, erp.config_erp, "
              "erp_fis.modelo_documento_efd, erp_mat.natureza_operacao, erp_fis.situacao_tributaria, "
              "erp_fis.situacao_tributaria_ipi, erp_fis.situacao_tributaria_pis_cofins, erp_mat.almoxarifado, erp_mat.estoque, "
              "erp_mat.material, erp_mat.estado, erp_fin.indice, erp_fis.classificacao_fiscal, erp_fis.bem, erp_ger.objeto_custo "
              "CASCADE");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj, codigo_pais) VALUES "
              "(1, 'Frigorífico Sul', 'RS', '11222333000181', '55')");
        Local("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'Real')");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
              "codigo_tipo_reducao) VALUES ('000', 'Tributada integralmente', 1, 0)");
        Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao) VALUES "
              "('03', 'Entrada não tributada', 'E', 2)");
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('SP', 'São Paulo', 35), ('RS', 'Rio Grande do "
              "Sul', 43)");
        // The entry CFOPs of the tests with their PIS/COFINS credit base and type.
        for (const char *sql : kCreditosPisCofinsDosCfops)
            Local(QString::fromUtf8(sql));
        Cadastros();
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
    }
    // Supplier 10 of São Paulo, a machine (material 300 in store 1) and the asset categories.
    virtual void Cadastros()
    {
        Local("TRUNCATE erp_mat.unidade_medida, erp_mat.conversao_unidade, erp_mat.item_entrada_bem, erp_mat.item_entrada_bem_ciap, "
              "erp_fis.localizacao_bem, erp_fis.categoria, erp_fis.marca_bem, erp_fis.modelo_bem, erp_rh.funcionario CASCADE");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa, tipo_entidade) VALUES (10, 'Máquinas Paulista', 1, 'J')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(10, 'Máquinas Paulista Ltda', '12345678000195', 'SP', 'A', 10)");
        // 31 buys assets ('A'), 30 receives them from a branch ('T'), 32 takes one back from repair ('R').
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
              "estoque, credita_icms, controle_patrimonial, operacao_controle_patrimonial) VALUES "
              "(31, 'Compra de Imobilizado', 1, 1, 1, 1, 1, 'A'), (30, 'Transferência de Imobilizado', 1, 1, 1, 1, 1, 'T'), "
              "(32, 'Retorno de Conserto', 1, 1, 1, 1, 1, 'R')");
        Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
              "(2551, 'FE', 'COMPRA DE BEM PARA O ATIVO IMOBILIZADO', 'E')");
        Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
              "codigo_tipo_tributacao, incide_custo_medio) VALUES ('70', 'Aquisição sem crédito', 'E', 2, 0)");
        Local("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'Unidade')");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida, codigo_almoxarifado, tipo_material, "
              "situacao) VALUES (300, 'Empilhadeira elétrica', 'UN', 1, 'M', 'D')");
        Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (1, 1, 'Patrimônio')");
        Local("INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material) VALUES (1, 300)");
        Local("INSERT INTO erp_fis.categoria (id_categoria, descricao, calcular_depreciacao, taxa_depreciacao) VALUES "
              "(5, 'Máquinas e equipamentos', 1, 20), (6, 'Ferramentas', 1, 0), (7, 'Terrenos', 0, 0)");
        Local("INSERT INTO erp_fis.marca_bem VALUES (70, 7, 'Marca Sete'), (71, 8, 'Marca Oito')");
        Local("INSERT INTO erp_fis.modelo_bem VALUES (31, 3, 70, 'Modelo 3 da Sete'), (32, 4, 71, 'Modelo 4 da Oito')");
        Local("INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (40, 'Expedição', 1), "
              "(41, 'Câmara fria', 1), (42, 'Desativado', 0)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }

    TQuery &H() { return lista->Q_Nota_Entrada; }
    void Campo(const char *nome, const QVariant &valor) { H().FieldByName(QString::fromLatin1(nome))->SetAsVariant(valor); }
    // A new invoice of supplier 10 (São Paulo, model 01, series 1, "NF"), stored through the list.
    struct DadosNota {
        int categoria;
        const char *fornecedor;  // the supplier's name
        int numero;
        QDate emissao;
        QVariant entrada;  // none: the list's own
        double produtos;  // also the invoice's total
    };
    void GravaNota(const DadosNota &n)
    {
        H().Insert();
        Campo("CODIGO_FORNECEDOR", 10);
        Campo("RAZAO_SOCIAL_FORNECEDOR", n.fornecedor);
        Campo("CGC_FORNECEDOR", "12345678000195");
        Campo("UF_CLIENTE_FORNECEDOR", "SP");
        Campo("SEQUENCIAL_CATEGORIA_ENTRADA", n.categoria);
        Campo("ID_MODELO_DOCUMENTO_EFD", 1);
        Campo("CODIGO_MODELO_DOCUMENTO", "01");
        Campo("NOTA_ENTRADA", n.numero);
        Campo("SERIE", "1");
        Campo("ESPECIE", "NF");
        Campo("DATA_EMISSAO", n.emissao);
        if (n.entrada.isValid())
            Campo("DATA_ENTRADA", n.entrada);
        Campo("TOTAL_PRODUTOS", n.produtos);
        Campo("VALOR_TOTAL", n.produtos);
        Campo("IMPRIME_NOTA", 0);  // what the category gives an invoice that is not printed here
        TTransactionScope t(H().Database());
        H().Post();
        H().ApplyUpdates();
        t.Commit();
        H().CommitUpdates();
    }
    void NovaNota(int categoria, double produtos)
    {
        GravaNota({categoria, "Máquinas Paulista Ltda", 7788, QDate(2024, 3, 14), QDateTime(QDate(2024, 3, 15), QTime(0, 0)),
                   produtos});
    }
    qint64 Nota() { return H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt(); }
    // `quantidade` machines at `unitario` stored on the invoice as item `sequencial`.
    void Maquinas(int sequencial, int quantidade, double unitario, const QString &extras = {}, const QString &valores = {})
    {
        Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                             "codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, valor_unitario_item, "
                             "valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria, base_calculo_icms, "
                             "aliquota_icms_nfe, valor_icms_nfe, situacao_tributaria_ipi, situacao_tributaria_pis, "
                             "situacao_tributaria_cofins, codigo_empresa%1) VALUES (%2, %3, 300, 1, %4, %4, %4, %5, %6, %6, '2551', "
                             "'000', %6, 12, %6 * 0.12, '03', '70', '70', 1%7)")
                  .arg(extras.isEmpty() ? QString() : QStringLiteral(", ") + extras)
                  .arg(sequencial)
                  .arg(Nota())
                  .arg(quantidade)
                  .arg(unitario)
                  .arg(quantidade * unitario)
                  .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    // Opens the invoice editor (running `antes` in it first) and the item editor on the invoice's
    // first item, runs `f` in it.
    void NoItem(const std::function<void(TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &)> &f,
                const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &antes = {})
    {
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            if (antes)
                antes(ed);
            ed.AbreItens();
            dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>(
                [&](TF_Nota_Entrada_Detalhe_Item_Novo &it) { f(ed, it); });
            click("b_modifica_item", &ed);
            click("B_Sair", &ed);
        });
        lista->B_AlteraClick(nullptr);
    }
    QString Sql(const QString &sql) { return Local(sql).toString(); }

    QPointer<TF_Nota_Entrada_Novo> lista;
};

}  // namespace erp::test
