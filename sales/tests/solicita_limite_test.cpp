// Credit-limit change requests against the database: a request from the order editor is stored
// pending with its origin, the server's time and the requesting user; an approved request opens
// read-only while a refused one can be asked again; the list checks the user's right when shown.
#include "Buttons.h"
#include "DBCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_SolicitaLimiteCredito.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

class SolicitaLimiteTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql("DELETE FROM erp_fin.limite_solicitacao; DELETE FROM erp_ven.permissao_analise_credito;"
            " DELETE FROM erp_ven.item_pedido; DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.titulo_receber;"
            " DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade; DELETE FROM erp_ven.parametros;"
            " INSERT INTO erp_ven.parametros (codigo_empresa, ativar_controle_anali_credito) VALUES (1, 1);"
            " INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (100, 100, 'Central'), (101, 101, 'Filial');"
            " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, nome_fantazia, tipo_pessoa, cgc, cgc_matriz,"
            "   limite_credito) VALUES (10, 'Mercado Central Ltda', 100, 'Central', 'J', '11111111000111', NULL, 5000),"
            "   (11, 'Mercado Filial Ltda', 101, 'Filial', 'J', '11111111000222', '11111111000111', 1000)");
        usuario = Local("SELECT upper(session_user)").toString();
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), set_config('erp.empresa', '1', false)");
        lista = CreateForm<TF_Solicita_Alteracao_Limite_Credito>(Application);
    }
    void TearDown() override
    {
        delete F_Solicita_Alteracao_Limite_Credito_Detalhe;
        delete lista;
        UiDataBaseTest::TearDown();
    }
    TF_Solicita_Alteracao_Limite_Credito *lista = nullptr;
    QString usuario;
};

}  // namespace

TEST_F(SolicitaLimiteTest, ARequestFromTheOrderEditorIsStoredPendingWithItsOriginTimeAndUser)
{
    dialogs.expectModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe &f) {
        EXPECT_FALSE(f.DBE_Codigo->Enabled());
        EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL")->AsString(), "Mercado Central Ltda");
        EXPECT_FALSE(f.ColunaRede.first()->isVisibleTo(&f)) << "a client without head office shows only its own column";
        f.MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(8000);
        f.MainTable->FieldByName("MOTIVO")->SetAsString(U("Aumento de compras"));
        click("B_Grava", &f);
    });
    F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(10, "PD");
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.limite_solicitacao").toInt(), 1);
    EXPECT_EQ(sql("SELECT origem || situacao || codigo_cliente FROM erp_fin.limite_solicitacao").toString(), "PDP10");
    EXPECT_EQ(sql("SELECT upper(usuario) FROM erp_fin.limite_solicitacao").toString(), usuario);
    EXPECT_TRUE(sql("SELECT abs(extract(epoch FROM data - localtimestamp)) < 60 FROM erp_fin.limite_solicitacao").toBool());
    EXPECT_DOUBLE_EQ(sql("SELECT valor_solicitado FROM erp_fin.limite_solicitacao").toDouble(), 8000);
}

TEST_F(SolicitaLimiteTest, AnApprovedRequestOpensReadOnlyAndARefusedOneCanBeChanged)
{
    sql("INSERT INTO erp_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, valor_solicitado, situacao,"
        " valor_aprovado, usuario_aprovacao, motivo, origem, data_situacao) VALUES"
        " (1, 11, localtimestamp, 'VENDEDOR', 3000, 'A', 2500, 'ANALISTA', 'Safra', 'PD', '2026-03-01 10:15:00'),"
        " (2, 10, localtimestamp, 'VENDEDOR', 9000, 'C', NULL, 'ANALISTA', 'Natal', 'MA', NULL)");
    lista->B_LocalizaClick(nullptr);
    ASSERT_EQ(lista->MainTable->RecordCount(), 2);
    struct Caso {
        qint64 id;
        bool editavel;
    };
    for (const Caso &c : {Caso{1, false}, Caso{2, true}}) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(lista->MainTable->Locate("ID_LIMITE_SOLICITACAO", c.id, 0));
        dialogs.expectModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe &f) {
            EXPECT_EQ(f.B_Grava->isEnabled(), c.editavel);
            EXPECT_EQ(f.DBE_LimiteSolicitado->Enabled(), c.editavel);
            EXPECT_EQ(f.DBM_Motivo->Enabled(), c.editavel);
            EXPECT_FALSE(f.DBE_Codigo->Enabled());
            EXPECT_EQ(f.ColunaRede.first()->isVisibleTo(&f), c.id == 1) << "a branch shows its network";
            // the group of this request: who asked, when, who approved
            EXPECT_EQ(f.gbEstaSolicitacao->title(), U("Esta Solicitação"));
            for (QWidget *w : std::initializer_list<QWidget *>{f.DBT_Situacao, f.DBT_User, f.DBT_DataUser, f.DBT_AprovadoPor,
                                                              f.DBT_Origem})
                EXPECT_TRUE(f.gbEstaSolicitacao->isAncestorOf(w)) << w->objectName().toStdString();
            EXPECT_EQ(f.DBT_DataUser->DataField(), "DATA_SITUACAO") << "when it was asked, beside who asked";
            EXPECT_EQ(f.MainTable->FieldByName("DATA_SITUACAO")->IsNull(), c.id != 1);
            if (c.editavel) {
                f.MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(7000);
                click("B_Grava", &f);
            } else {
                f.MainTable->Cancel();
                click("B_Sair", &f);
            }
        });
        lista->B_AlteraClick(nullptr);
    }
    EXPECT_DOUBLE_EQ(sql("SELECT valor_solicitado FROM erp_fin.limite_solicitacao WHERE id_limite_solicitacao = 1").toDouble(), 3000);
    EXPECT_DOUBLE_EQ(sql("SELECT valor_solicitado FROM erp_fin.limite_solicitacao WHERE id_limite_solicitacao = 2").toDouble(), 7000);
}

TEST_F(SolicitaLimiteTest, TheListChecksTheParameterAndTheUsersRightWhenShown)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"parameter off", "UPDATE erp_ven.parametros SET ativar_controle_anali_credito = 0",
         U("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de Crédito\" "
           "estiver marcado. Por favor, verifique!")},
        {"no right", "UPDATE erp_ven.parametros SET ativar_controle_anali_credito = 1",
         U("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros de "
           "Vendas, abas Crédito e Cobrança, Análise de Crédito.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(c.preparo);
        dialogs.expectMessage(c.mensagem);
        showAndActivate(lista);
        processEvents();
        EXPECT_FALSE(lista->Visible()) << "the form closes itself";
    }
    sql(QStringLiteral("INSERT INTO erp_ven.permissao_analise_credito VALUES (1, '%1', 1)").arg(usuario));
    showAndActivate(lista);
    processEvents();
    EXPECT_TRUE(lista->Visible());
    lista->Close();
}
