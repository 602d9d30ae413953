// A company's NF-e environment, read from the sales parameters or the NF-e emitter's own ones,
// and the one message for a company that issues NF-e without it. The database is the program's
// clone of the template; messages are answered and recorded by a scripted dialog service.
#include <gtest/gtest.h>

#include "DialogService.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TestDatabase.h"
#include "U_AmbienteNFe.h"

using erp::test::sql;

namespace {

class Mensagens : public erp::ui::DialogService {
public:
    QStringList mostradas;

    TModalResult Message(const erp::ui::MessageRequest &request) override
    {
        mostradas << request.text;
        return mrOk;
    }
    bool Input(erp::ui::InputRequest &) override { return Inesperado("input box"); }
    bool File(erp::ui::FileRequest &) override { return Inesperado("file dialog"); }
    bool Print(erp::ui::PrintRequest &) override { return Inesperado("print dialog"); }
    TModalResult ShowModal(TForm &) override
    {
        Inesperado("modal form");
        return mrCancel;
    }

private:
    static bool Inesperado(const char *oque)
    {
        ADD_FAILURE() << "unexpected " << oque;
        return false;
    }
};

class AmbienteNFeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco = new TDatabase(QStringLiteral("Data_Base"));
        banco->Attach(erp::test::TestDatabase::instance().open(QStringLiteral("ambiente_nfe")));
        anterior = erp::ui::SetDialogService(&dialogos);
    }
    static void TearDownTestSuite()
    {
        erp::ui::SetDialogService(anterior);
        delete banco;
        banco = nullptr;
    }
    void SetUp() override
    {
        dialogos.mostradas.clear();
        sql("DELETE FROM erp_ven.parametros; DELETE FROM erp_nfe.parametros");
        // Company 1 issues NF-e in homologation through the outside emitter; 2 issues NF-e with
        // no environment; 3 issues none; 4 holds a value that is no environment; company 5 has
        // no row. The emitter's parameters: 1 in production, 2 without its environment.
        sql("INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor) VALUES "
            "(1, 1, 2, 1), (2, 1, NULL, NULL), (3, 0, NULL, 2), (4, 1, 3, 2)");
        sql("INSERT INTO erp_nfe.parametros (codigo_empresa, identificacao_ambiente_nfe) VALUES (1, 1), (2, NULL)");
    }

    static TDatabase *banco;
    static Mensagens dialogos;
    static erp::ui::DialogService *anterior;
};
TDatabase *AmbienteNFeTest::banco = nullptr;
Mensagens AmbienteNFeTest::dialogos;
erp::ui::DialogService *AmbienteNFeTest::anterior = nullptr;

TEST_F(AmbienteNFeTest, EachTableIsReadForItsCompanyAndAMissingEnvironmentIsOneMessage)
{
    const struct Caso {
        qint64 empresa;
        OrigemAmbienteNFe origem;
        int utiliza, ambiente, emissor;
        bool informado;
        const char *mensagem;  // what ExigeAmbienteNFe shows and stops on; null: it passes
    } casos[] = {
        {1, OrigemAmbienteNFe::ParametrosVendas, 1, 2, 1, true, nullptr},
        {2, OrigemAmbienteNFe::ParametrosVendas, 1, 0, 0, false,
         "A empresa 2 utiliza NF-e, mas o ambiente da NF-e (1 produção, 2 homologação) não está informado nos parâmetros de "
         "vendas (identificação do ambiente). Nenhuma nota foi impressa nem enviada ao emissor."},
        {3, OrigemAmbienteNFe::ParametrosVendas, 0, 0, 2, false, nullptr},  // no NF-e: nothing to say
        {4, OrigemAmbienteNFe::ParametrosVendas, 1, 3, 2, false,
         "A empresa 4 utiliza NF-e, mas o ambiente da NF-e (1 produção, 2 homologação) não está informado nos parâmetros de "
         "vendas (identificação do ambiente). Nenhuma nota foi impressa nem enviada ao emissor."},
        {5, OrigemAmbienteNFe::ParametrosVendas, 0, 0, 0, false, nullptr},
        // The emitter's own parameters: a company with a row issues NF-e.
        {1, OrigemAmbienteNFe::ParametrosNFe, 1, 1, 0, true, nullptr},
        {2, OrigemAmbienteNFe::ParametrosNFe, 1, 0, 0, false,
         "A empresa 2 utiliza NF-e, mas o ambiente da NF-e (1 produção, 2 homologação) não está informado nos parâmetros da "
         "NF-e (identificação do ambiente). Nenhuma nota foi impressa nem enviada ao emissor."},
        {3, OrigemAmbienteNFe::ParametrosNFe, 0, 0, 0, false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + (c.origem == OrigemAmbienteNFe::ParametrosNFe ? " erp_nfe" : " erp_ven"));
        dialogos.mostradas.clear();
        const AmbienteNFe a = LeAmbienteNFe(c.empresa, c.origem);
        EXPECT_EQ(a.utilizaNFe, c.utiliza);
        EXPECT_EQ(a.ambiente, c.ambiente);
        EXPECT_EQ(a.tipoEmissor, c.emissor);
        EXPECT_EQ(a.Informado(), c.informado);
        if (c.mensagem) {
            EXPECT_THROW(ExigeAmbienteNFe(c.empresa, c.origem), EAbort);
            EXPECT_EQ(dialogos.mostradas, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(MensagemAmbienteNFeAusente(c.empresa, c.origem), QString::fromUtf8(c.mensagem));
            // Where the operation goes on (the NF-e writer's log), without the last sentence.
            EXPECT_EQ(MensagemAmbienteNFeAusente(c.empresa, c.origem, false) + QString::fromUtf8(" Nenhuma nota foi impressa nem enviada ao emissor."),
                      QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_EQ(ExigeAmbienteNFe(c.empresa, c.origem).ambiente, c.ambiente);
            EXPECT_TRUE(dialogos.mostradas.isEmpty()) << dialogos.mostradas.join('|').toStdString();
        }
    }
}

// One table's setting is never taken for the other's: the emitter's production does not fill
// the sales parameters' empty environment, nor the other way round.
TEST_F(AmbienteNFeTest, TheTablesAreNotMixed)
{
    sql("UPDATE erp_ven.parametros SET identificacao_ambiente_nfe = NULL WHERE codigo_empresa = 1");
    sql("UPDATE erp_nfe.parametros SET identificacao_ambiente_nfe = 2 WHERE codigo_empresa = 2");
    EXPECT_EQ(LeAmbienteNFe(1, OrigemAmbienteNFe::ParametrosVendas).ambiente, 0);
    EXPECT_EQ(LeAmbienteNFe(1, OrigemAmbienteNFe::ParametrosNFe).ambiente, 1);
    EXPECT_EQ(LeAmbienteNFe(2, OrigemAmbienteNFe::ParametrosVendas).ambiente, 0);
    EXPECT_EQ(LeAmbienteNFe(2, OrigemAmbienteNFe::ParametrosNFe).ambiente, 2);
}

}  // namespace
