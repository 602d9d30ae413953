// The bank files' messages through the application's dialog service, and the problem report
// laid out as a text-printer job.
#include <gtest/gtest.h>

#include "InteracaoDialogos.h"
#include "PageModel.h"
#include "TRDprint.h"
#include "UiTesting.h"

namespace {

class InteracaoDialogosTest : public erp::test::UiTest {};

TEST_F(InteracaoDialogosTest, MessagesAreMessageBoxesOfTheirKind)
{
    bankfiles::InteracaoDialogos i;
    dialogs.expectMessage("Envio do arquivo cancelado !", mrOk).withType(mtInformation);
    dialogs.expectMessage("já existe no diretório", mrOk).withType(mtWarning);
    dialogs.expectMessage("É necessário parametrizar", mrOk).withType(mtError);
    i.mensagem(bankfiles::TipoMensagem::Informacao, QStringLiteral("Envio do arquivo cancelado !"));
    i.mensagem(bankfiles::TipoMensagem::Aviso, QStringLiteral("O arquivo X já existe no diretório! Por favor, digite outro nome!"));
    i.mensagem(bankfiles::TipoMensagem::Erro, QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"));
}

TEST(ImprimeRelatorio, HeaderOnEveryPageAndBodyFromLine8)
{
    TRDprint rd;
    rd.TamanhoQteColunas = 136;
    rd.Abrir();
    QStringList corpo;
    for (int i = 1; i <= 60; ++i)
        corpo << QStringLiteral("linha %1").arg(i);
    bankfiles::ImprimeRelatorio(rd, {"Inconsistências Arquivo Remessa Pag-For", "Empresa: X"}, corpo);
    const erp::print::Job &job = rd.Trabalho();
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_TRUE(job.pages[0].lineText(1).startsWith("Inconsistências Arquivo Remessa Pag-For"));
    EXPECT_TRUE(job.pages[0].lineText(1).trimmed().endsWith("Página 1"));
    EXPECT_EQ(job.pages[0].lineText(8).trimmed(), "linha 1");
    EXPECT_EQ(job.pages[0].lineText(63).trimmed(), "linha 56");
    EXPECT_TRUE(job.pages[1].lineText(1).trimmed().endsWith("Página 2"));
    EXPECT_EQ(job.pages[1].lineText(2).trimmed(), "Empresa: X");
    EXPECT_EQ(job.pages[1].lineText(11).trimmed(), "linha 60");
    rd.Abortar();
}

}  // namespace
