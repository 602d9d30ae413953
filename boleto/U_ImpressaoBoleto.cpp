#include "U_ImpressaoBoleto.h"

#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "Dialogs.h"
#include "U_ERP_Arquivos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace erp::boleto {

namespace {

QString nomeSeguro(const QString &nome)
{
    QString base = QFileInfo(QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    QString s;
    for (QChar c : base)
        if (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            s += c;
    while (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return s;
}

QString digitosAgora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"));
}

}  // namespace

QString carregarBoleto(qint64 titulo)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 0000*/ T.BOLETO_IMPRESSO, T.NOME_ARQUIVO FROM erp_fin.titulo_receber_boleto T "
                             "WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo ORDER BY T.DATA_CRIACAO DESC, "
                             "T.ID_TITULO_RECEBER_BOLETO DESC LIMIT 1"));
    q.ParamByName(QStringLiteral("titulo"))->SetAsFloat(double(titulo));
    q.Open();
    if (q.Eof())
        return {};
    // A boleto stored without its PDF has nothing to show: no empty file is written.
    if (q.FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->AsBytes().isEmpty())
        return {};
    try {
        QString nome = nomeSeguro(q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().trimmed());
        if (nome.isEmpty() || nome.compare(QStringLiteral(".pdf"), Qt::CaseInsensitive) == 0)
            nome = QStringLiteral("Tit%1%2.pdf").arg(titulo).arg(digitosAgora());
        const QString caminho = DiretorioTemporario() + nome;
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        const QByteArray pdf = q.FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->AsBytes();
        if (f.write(pdf) != pdf.size())
            return {};
        return caminho;
    } catch (const std::exception &) {
        return {};
    }
}

bool ImprimeBoletoGerado(qint64 titulo, bool visualizar, QString *recusado)
{
    if (recusado)
        recusado->clear();
    try {
        const QString caminho = carregarBoleto(titulo);
        if (caminho.isEmpty())
            return false;
        const bool entregue = visualizar ? AbreArquivo(caminho) : ImprimeArquivo(caminho);
        if (!entregue && recusado)
            *recusado = caminho;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool ImprimeBoletosGerados(const QStringList &boletos, bool imprimir, QString *recusado)
{
    if (recusado)
        recusado->clear();
    try {
        TQuery modo;
        modo.SQL.Add(QStringLiteral("SELECT modo_emissao_documento_edoc FROM erp_rh.funcionario "
                                    "WHERE trim(username) = trim(upper(session_user))"));
        modo.Open();
        const bool visualizar = !modo.Eof() &&
                                modo.FieldByName(QStringLiteral("modo_emissao_documento_edoc"))->AsString() == QStringLiteral("V");
        const QString mesclado = MesclaPDFs(boletos, QStringLiteral("Merge%1.pdf").arg(
                                                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))));
        const bool entregue = (visualizar || !imprimir) ? AbreArquivo(mesclado) : ImprimeArquivo(mesclado);
        if (!entregue && recusado)
            *recusado = mesclado;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void AvisaBoletoNaoEntregue(const QString &arquivo, bool visualizar)
{
    if (arquivo.isEmpty())
        return;
    const QString caminho = QDir::toNativeSeparators(arquivo);
    MessageDlg(visualizar ? QStringLiteral("Não foi possível abrir o boleto: nenhum programa para arquivos PDF está "
                                           "configurado nesta estação.\rO arquivo foi gravado em: %1").arg(caminho)
                          : QStringLiteral("Não foi possível imprimir o boleto: a impressora padrão não aceitou o "
                                           "trabalho.\rO arquivo foi gravado em: %1").arg(caminho),
               mtWarning, {mbOK});
}

}  // namespace erp::boleto
